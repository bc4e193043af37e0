#!/usr/bin/env python3
# Writes the Office 2007 look's four colour styles into res/uilib/office2007: one style document per style
# (8-bit text, CR LF, tab indented) and the PNG images it names, each prefixed with the style's ID_PREFIX.
# Images hold their states stacked one below the other. Each state is drawn as the element it is: a face shaded
# from top to bottom (with a gloss band on buttons), anti-aliased rounded corners on 32-bit alpha, a border a shade
# darker than the face and smoothed glyphs. Every colour comes from the style tables below (gloss: the strength of
# the buttons' light upper band).
import math
import os
import struct
import zlib

from make_uilib_glyphs import png_chunk

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'uilib', 'office2007')

# name, prefix, type, caption (active, inactive), caption text (title, document), bar face, bar dark, text,
# highlight (hot, pressed, checked), border, menu light, status bar (active, inactive), gloss; docking pane captions
# (active, inactive) with their texts, which shade only a little, so the two differ by their colours.
STYLES = [
    dict(file='blue', name='Luna (blue)', prefix='2007_2_', type=20,
         cap=((191, 219, 255), (227, 235, 246)), cap_text=((62, 106, 170), (105, 112, 121)),
         face=(191, 219, 255), dark=(101, 147, 207), light=(227, 239, 255), text=(21, 66, 139),
         hot=(255, 231, 162), pressed=(251, 140, 60), checked=(255, 189, 105), border=(101, 147, 207),
         menu=(250, 250, 250), status=((86, 125, 176), (139, 160, 188)), white_text=False, gloss=1.0,
         pane=((160, 196, 245), (190, 212, 242)), pane_text=((21, 66, 139), (62, 94, 140))),
    dict(file='black', name='Obsidian (black)', prefix='2007_3_', type=20,
         cap=((83, 83, 83), (120, 120, 120)), cap_text=((255, 255, 255), (200, 200, 200)),
         face=(83, 83, 83), dark=(47, 47, 47), light=(135, 135, 135), text=(255, 255, 255),
         hot=(255, 231, 162), pressed=(251, 140, 60), checked=(255, 189, 105), border=(35, 35, 35),
         menu=(250, 250, 250), status=((40, 40, 40), (90, 90, 90)), white_text=True, gloss=1.0,
         pane=((196, 196, 196), (76, 76, 76)), pane_text=((20, 20, 20), (230, 230, 230))),
    dict(file='aqua', name='Aqua', prefix='2007_1_', type=11,
         cap=((170, 215, 215), (210, 232, 232)), cap_text=((30, 80, 90), (100, 120, 120)),
         face=(188, 226, 226), dark=(90, 160, 165), light=(230, 245, 245), text=(20, 70, 80),
         hot=(255, 236, 181), pressed=(242, 149, 84), checked=(255, 196, 120), border=(90, 160, 165),
         menu=(248, 252, 252), status=((70, 140, 145), (140, 180, 182)), white_text=False, gloss=1.0,
         pane=((130, 196, 202), (178, 218, 220)), pane_text=((16, 56, 64), (40, 90, 96))),
    dict(file='silver', name='Silver', prefix='2007_4_', type=20,
         cap=((208, 212, 221), (230, 232, 236)), cap_text=((53, 110, 176), (124, 124, 124)),
         face=(208, 212, 221), dark=(145, 153, 164), light=(238, 240, 243), text=(76, 83, 92),
         hot=(255, 231, 162), pressed=(251, 140, 60), checked=(255, 189, 105), border=(145, 153, 164),
         menu=(250, 250, 250), status=((120, 128, 140), (170, 175, 183)), white_text=False, gloss=1.0,
         pane=((166, 176, 194), (196, 201, 212)), pane_text=((24, 38, 64), (70, 76, 86))),
]


# The Office 2010 look's three colour styles: the 2007 sections in 2010 colours, version 2010 and the look's own
# RIBBON section. The images the backstage view and the application button take in the application button colour
# are drawn in pure blue (0, 0, 192), the colour the look recolours from.
ROOT_2010 = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'uilib', 'office2010')
RECOLOR_BASE = (0, 0, 192)

STYLES_2010 = [
    dict(file='blue', name='Office 2010 Blue', prefix='2010_1_', type=30,
         cap=((223, 236, 247), (235, 242, 250)), cap_text=((30, 57, 91), (105, 112, 121)),
         face=(207, 221, 238), dark=(133, 158, 191), light=(228, 236, 247), text=(30, 57, 91),
         hot=(253, 228, 154), pressed=(248, 183, 84), checked=(252, 212, 117), border=(133, 158, 191),
         menu=(252, 252, 252), status=((207, 221, 238), (223, 232, 243)), white_text=False, gloss=0.45,
         pane=((167, 194, 226), (190, 206, 227)), pane_text=((30, 57, 91), (60, 80, 110))),
    dict(file='silver', name='Office 2010 Silver', prefix='2010_2_', type=30,
         cap=((233, 237, 241), (243, 245, 247)), cap_text=((59, 59, 59), (120, 120, 120)),
         face=(233, 237, 241), dark=(164, 170, 178), light=(250, 250, 250), text=(59, 59, 59),
         hot=(253, 228, 154), pressed=(248, 183, 84), checked=(252, 212, 117), border=(164, 170, 178),
         menu=(252, 252, 252), status=((233, 237, 241), (243, 245, 247)), white_text=False, gloss=0.45,
         pane=((188, 196, 208), (196, 202, 211)), pane_text=((30, 30, 30), (70, 70, 70))),
    dict(file='black', name='Office 2010 Black', prefix='2010_3_', type=30,
         cap=((105, 105, 105), (140, 140, 140)), cap_text=((255, 255, 255), (210, 210, 210)),
         face=(105, 105, 105), dark=(60, 60, 60), light=(150, 150, 150), text=(255, 255, 255),
         hot=(253, 228, 154), pressed=(248, 183, 84), checked=(252, 212, 117), border=(45, 45, 45),
         menu=(252, 252, 252), status=((80, 80, 80), (120, 120, 120)), white_text=True, gloss=0.45,
         pane=((190, 190, 190), (72, 72, 72)), pane_text=((20, 20, 20), (235, 235, 235))),
]


def write_png(path, rows):
    height = len(rows)
    width = len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a) if a else (0, 0, 0, 0))
    data = b'\x89PNG\r\n\x1a\n'
    data += png_chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    data += png_chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    data += png_chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def darker(c, f=0.75):
    return tuple(int(v * f) for v in c)


def lighter(c, t=0.5):
    return mix(c, (255, 255, 255), t)


# The shading of the style being drawn: set by write_look from the style's table entry.
SHADE = dict(gloss=1.0)


def luminance(c):
    def channel(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2])


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def readable_on(c, back, dark=(40, 40, 40)):
    """The colour, or a near black or white where it would hardly stand out from back (ratio below 4.5)."""
    if contrast(c, back) >= 4.5:
        return c
    return dark if contrast(dark, back) >= contrast((255, 255, 255), back) else (255, 255, 255)


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def ramp(stops, t):
    """The colour at t (0..1) along colour stops [(position, colour), ...]."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 1.0)
    return stops[-1][1]


def face_stops(fill, kind):
    """Colour stops of a face from its base colour: 'gloss' a button with a light upper band, 'bar' a bar or border
    shaded from light to the face, 'panel' a panel body, 'caption' a caption strip with a soft band, 'track' a sunken
    track, 'flat' none. Each keeps its base colour steady through the middle (0.45 to 0.6), where the face stretches,
    so that a face drawn at any height shows the state's colour at its centre."""
    g = SHADE['gloss']
    if kind == 'gloss':
        mid = mix(fill, lighter(fill, 0.1), g)
        return [(0.0, lighter(fill, 0.62 * g)), (0.40, lighter(fill, 0.34 * g)), (0.45, mid), (0.6, mid),
                (0.85, fill), (1.0, lighter(fill, 0.30 * g))]
    if kind == 'bar':
        mid = lighter(fill, 0.12)
        return [(0.0, lighter(fill, 0.45)), (0.45, mid), (0.6, mid), (1.0, darker(fill, 0.95))]
    if kind == 'panel':
        mid = lighter(fill, 0.22)
        return [(0.0, lighter(fill, 0.55)), (0.45, mid), (0.6, mid), (0.88, lighter(fill, 0.12)),
                (1.0, darker(fill, 0.94))]
    if kind == 'caption':
        return [(0.0, lighter(fill, 0.5 * g + 0.1)), (0.42, lighter(fill, 0.22 * g)), (0.45, fill), (0.6, fill),
                (1.0, lighter(fill, 0.2 * g))]
    if kind == 'track':
        return [(0.0, darker(fill, 0.93)), (0.3, fill), (0.45, lighter(fill, 0.1)), (0.6, lighter(fill, 0.1)),
                (1.0, lighter(fill, 0.35))]
    return [(0.0, fill), (1.0, fill)]


def coverage(px, py, x0, y0, x1, y1, r, corners=(True, True, True, True)):
    """How much of the pixel (px, py) lies inside the rounded rectangle [x0, x1) x [y0, y1) of radius r (corners
    top left, top right, bottom right, bottom left rounded or square)."""
    cx, cy = px + 0.5, py + 0.5
    inside = clamp(min(cx - x0, cy - y0, x1 - cx, y1 - cy) + 0.5)
    if r <= 0:
        return inside
    for k, (ox, oy) in enumerate(((x0 + r, y0 + r), (x1 - r, y0 + r), (x1 - r, y1 - r), (x0 + r, y1 - r))):
        if not corners[k]:
            continue
        left, top = (k in (0, 3)), (k in (0, 1))
        if (cx < ox if left else cx > ox) and (cy < oy if top else cy > oy):
            d = ((cx - ox) ** 2 + (cy - oy) ** 2) ** 0.5
            return min(inside, clamp(r - d + 0.5))
    return inside


def shape(w, h, fill, edge, radius=0.0, kind='gloss', inner=None, opaque_inside=True, corners=(True,) * 4,
          axis='v', sides=(True, True, True, True)):
    """One state: an anti-aliased rounded face shaded along `axis`, a one-pixel border in `edge` (slightly lighter at
    the lit end), an inner light line (`inner`, or a light tint of the fill for glossy faces) and the face inside;
    `sides` (left, top, right, bottom) leaves border sides out."""
    stops = face_stops(fill, kind)
    edge_stops = [(0.0, mix(edge, fill, 0.25)), (1.0, darker(edge, 0.92))] if kind != 'flat' else [(0, edge), (1, edge)]
    glow = inner if inner is not None else (lighter(fill, 0.55 * SHADE['gloss'] + 0.15) if kind == 'gloss' else None)
    x0 = 0.0 if sides[0] else -2.0
    y0 = 0.0 if sides[1] else -2.0
    x1 = float(w) if sides[2] else w + 2.0
    y1 = float(h) if sides[3] else h + 2.0
    rows = []
    span = (h if axis == 'v' else w) - 1 or 1
    for y in range(h):
        row = []
        for x in range(w):
            t = (y if axis == 'v' else x) / span
            outer = coverage(x, y, x0, y0, x1, y1, radius, corners)
            if outer <= 0.0:
                row.append((0, 0, 0, 0))
                continue
            mid = coverage(x, y, x0 + 1, y0 + 1, x1 - 1, y1 - 1, max(radius - 1, 0), corners)
            core = coverage(x, y, x0 + 2, y0 + 2, x1 - 2, y1 - 2, max(radius - 2, 0), corners) if glow else mid
            body = ramp(stops, t) if opaque_inside else None
            layers = [(ramp(edge_stops, t), outer - mid)]  # (colour, weight)
            if glow is not None:
                layers.append((mix(glow, ramp(stops, t), 0.35 * t), mid - core))
                if body is not None:
                    layers.append((body, core))
            elif body is not None:
                layers.append((body, mid))
            total = sum(wt for _, wt in layers)
            if total <= 0.0:
                row.append((0, 0, 0, 0))
                continue
            colour = tuple(int(round(sum(c[i] * wt for c, wt in layers) / total)) for i in range(3))
            alpha = int(round(255 * min(total, 1.0)))
            row.append(colour + (alpha,) if alpha else (0, 0, 0, 0))
        rows.append(row)
    return rows


def state(w, h, fill, edge, corner=0, inner=None, opaque_inside=True, kind='gloss', **more):
    """A state face as `shape` draws it, with the corner rounding given as the pixels the corner cuts (the corner
    pixel itself stays clear)."""
    return shape(w, h, fill, edge, corner + 1.0 if corner > 1 else float(corner), kind, inner, opaque_inside, **more)


def line_art(w, h, segments, colour, width=1.0, back=None):
    """Anti-aliased strokes: each segment (x0, y0, x1, y1) in pixel centres, `width` pixels thick."""
    rows = [[(0, 0, 0, 0)] * w for _ in range(h)] if back is None else [list(r) for r in back]
    for y in range(h):
        for x in range(w):
            best = 0.0
            for (ax, ay, bx, by) in segments:
                dx, dy = bx - ax, by - ay
                length = dx * dx + dy * dy
                t = clamp(((x - ax) * dx + (y - ay) * dy) / length) if length else 0.0
                d = ((x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2) ** 0.5
                best = max(best, clamp(width / 2 + 0.5 - d))
            if best > 0:
                rows[y][x] = over(rows[y][x], colour, best)
    return rows


def over(pixel, colour, amount):
    """`colour` laid over `pixel` with the coverage given."""
    r, g, b, a = pixel
    a0 = a / 255.0
    a1 = amount + a0 * (1 - amount)
    if a1 <= 0:
        return (0, 0, 0, 0)
    out = tuple(int(round((colour[i] * amount + (r, g, b)[i] * a0 * (1 - amount)) / a1)) for i in range(3))
    return out + (int(round(a1 * 255)),)


def disc(w, h, cx, cy, radius, stops, edge=None):
    """An anti-aliased disc lit from the top, with an optional border ring."""
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            cov = clamp(radius - d + 0.5)
            if cov <= 0:
                row.append((0, 0, 0, 0))
                continue
            c = ramp(stops, clamp((y + 0.5 - (cy - radius)) / (2 * radius)))
            if edge is not None:
                ring = clamp(d - (radius - 1.5) + 0.5)
                c = mix(c, edge, ring)
            row.append(c + (int(round(255 * cov)),))
        rows.append(row)
    return rows


def fill_shape(w, h, inside, colour):
    """A smoothed solid shape: `inside` (x, y) tells whether a point lies in it; each pixel is sampled 4 x 4."""
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            n = sum(1 for i in range(4) for j in range(4) if inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4))
            row.append(colour + (n * 255 // 16,) if n else (0, 0, 0, 0))
        rows.append(row)
    return rows


def separator(w, h, dark, light, vertical=True):
    """A one-pixel etched line, dark beside light, strongest in the middle and fading towards the light colour at both
    ends, a little lighter at the top; opaque, so that it shows the same on any background."""
    rows = []
    n = h if vertical else w
    for y in range(h):
        row = []
        for x in range(w):
            along, across = (y, x) if vertical else (x, y)
            fade = math.sin(math.pi * (along + 0.5) / n) ** 0.7
            c = mix(lighter(dark, 0.5), dark, fade) if across == 0 else mix(lighter(light, 0.5), light, fade)
            c = mix(lighter(c, 0.2), c, along / max(n - 1, 1))  # lit from the top
            row.append(c + (255,))
        rows.append(row)
    return rows


def stack(*states):
    rows = []
    for s in states:
        rows.extend(s)
    return rows


def side_by_side(*images):
    return [sum((img[y] for img in images), []) for y in range(len(images[0]))]


def glyph(kind, size, colour):
    """A caption glyph on transparency: close (x), restore, maximise, minimise, help (?). Straight strokes sit on
    whole pixels; the diagonals of the cross are smoothed."""
    n = size
    e = n - 1
    thick = 2 if n >= 9 else 1
    strokes = []
    if kind == 'CLOSE':
        rows = line_art(n, n, [(0.5, 0.5, e - 0.5, e - 0.5), (e - 0.5, 0.5, 0.5, e - 0.5)], colour,
                        1.9 if n >= 9 else 1.3)
        return rows
    if kind == 'MAXIMIZE':
        strokes = [(0, 0, e, 0), (0, e, e, e), (0, 0, 0, e), (e, 0, e, e)] + [(0, k, e, k) for k in range(1, thick)]
    elif kind == 'RESTORE':
        a = 2 if n >= 9 else 2
        strokes = [(0, a, e - a, a), (0, e, e - a, e), (0, a, 0, e), (e - a, a, e - a, e),
                   (a, 0, e, 0), (e, 0, e, e - a), (a, 0, a, a - 1), (e - a + 1, e - a, e, e - a)]
        if thick > 1:
            strokes += [(0, a + 1, e - a, a + 1), (a, 1, e, 1)]
    elif kind == 'MINIMIZE':
        strokes = [(1, e - k, e - 1, e - k) for k in range(thick)]
    else:
        c = n // 2
        rows = line_art(n, n, [(c - 2.5, 2.0, c - 1.5, 0.5), (c - 1.5, 0.5, c + 1.5, 0.5), (c + 1.5, 0.5, c + 2.5, 2.0),
                               (c + 2.5, 2.0, c, e - 3.5), (c, e - 3.5, c, e - 2.5)], colour, 1.3)
        return line_art(n, n, [(c, e, c, e)], colour, 1.2, back=rows)
    return line_art(n, n, strokes, colour, 1.0)


def haloed(rows, colour):
    """A glyph over a soft halo one pixel below and to the right, light under dark glyphs and dark under light
    ones, so that it stands out on both the plain caption and a highlighted button."""
    lum = colour[0] * 0.3 + colour[1] * 0.59 + colour[2] * 0.11
    halo = (255, 255, 255) if lum < 140 else (40, 40, 40)
    h, w = len(rows), len(rows[0])
    out = [[(0, 0, 0, 0)] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            a = rows[y - 1][x - 1][3] if x > 0 and y > 0 else 0
            if a:
                out[y][x] = halo + (int(a * 0.45),)
    for y in range(h):
        for x in range(w):
            if rows[y][x][3]:
                out[y][x] = over(out[y][x], rows[y][x][:3], rows[y][x][3] / 255.0)
    return out


def check_mark(w, h, colour, box=None):
    """A smoothed tick in a w x h cell, over `box` when given."""
    k = min(w, h) / 13.0
    pts = [(3.0 * k, 6.5 * k), (5.3 * k, 9.0 * k), (9.8 * k, 3.4 * k)]
    ox, oy = (w - 13 * k) / 2, (h - 13 * k) / 2
    seg = [(pts[0][0] + ox, pts[0][1] + oy, pts[1][0] + ox, pts[1][1] + oy),
           (pts[1][0] + ox, pts[1][1] + oy, pts[2][0] + ox, pts[2][1] + oy)]
    return line_art(w, h, seg, colour, 1.7 * max(k, 1.0), back=box)


def dots(w, h, places, dark, light):
    """Grip dots: a dark square pixel pair with a light one below right, at each place."""
    rows = [[(0, 0, 0, 0)] * w for _ in range(h)]
    for x, y in places:
        for dx, dy in ((1, 1), (1, 0), (0, 1)):
            if x + dx < w and y + dy < h:
                rows[y + dy][x + dx] = light + (255,)
        rows[y][x] = dark + (255,)
    return rows


def box_states(size, colours, border, kind='gloss', round_=2):
    return [state(size[0], size[1], c, border(c), round_, kind=kind) for c in colours]


def images(s):
    out = {}
    face, dark, light, border = s['face'], s['dark'], s['light'], s['border']
    cap_a, cap_i = s['cap']
    frame = darker(border, 0.9)
    # Caption: active, inactive, border-only active and inactive, dialog border-only active and inactive.
    out['MAINBRD_CAPTION'] = stack(*[state(16, 30, c, e, 3, kind='caption', corners=(True, True, False, False),
                                           sides=(True, True, True, False), inner=lighter(c, 0.6))
                                     for c, e in ((cap_a, frame), (cap_i, lighter(frame)), (cap_a, frame),
                                                  (cap_i, lighter(frame)), (cap_a, frame), (cap_i, lighter(frame)))])
    out['MAINBRD'] = stack(state(12, 12, face, frame, 2, inner=light, kind='bar'),
                           state(12, 12, lighter(face), lighter(frame), 2, inner=light, kind='bar'))
    out['MDICHILDBRD'] = stack(state(12, 12, face, dark, inner=lighter(face, 0.4), kind='bar'),
                               state(12, 12, lighter(face), lighter(dark), inner=lighter(face, 0.7), kind='bar'))
    for suffix, size in (('', 10), ('_S', 7)):
        text = s['cap_text'][0]
        # Normal, hot and pressed (on the hot and pressed backs below), inactive, and a spare normal row.
        rows = [text, readable_on(s['text'], s['hot']), readable_on(darker(s['text'], 0.6), s['pressed']),
                lighter(text, 0.5), text]
        for kind in ('CLOSE', 'RESTORE', 'MAXIMIZE', 'MINIMIZE', 'HELP'):
            out['SYS_BTN_' + kind + suffix] = stack(*[haloed(glyph(kind, size, c), c) for c in rows])
    for suffix, size in (('', 20), ('_S', 16)):
        out['SYS_BTN_BACK' + suffix] = stack(*box_states((size, size), (s['hot'], s['pressed']),
                                                         lambda c: darker(c, 0.8)))
    # Tool bar buttons: checked disabled, hot, pressed, checked pressed, checked hot.
    tb = (lighter(s['checked'], 0.6), s['hot'], s['pressed'], darker(s['pressed'], 0.9), s['checked'])
    out['TB_BTN'] = stack(*box_states((22, 22), tb, lambda c: darker(c, 0.78)))
    # Menu bar button: hot, and open (joined to its menu below, so not closed at the bottom).
    out['MB_BTN'] = stack(state(22, 22, s['hot'], darker(s['hot'], 0.78), 2),
                          state(22, 22, s['menu'], border, 2, kind='bar', corners=(True, True, False, False)))
    out['MENU_BTN'] = state(22, 22, s['hot'], darker(s['hot'], 0.78), 2)
    out['MENU_BTN_DISABLED'] = state(22, 22, lighter(s['face'], 0.6), s['face'], 2, kind='bar')
    out['MENU_ITEM_BACK'] = stack(state(22, 22, s['checked'], darker(s['checked'], 0.78), 2),
                                  state(22, 22, lighter(s['checked'], 0.6), s['face'], 2, kind='bar'))
    # Menus stay light in every style: their marks take the menu text colour, not the bars' one.
    mark = darker((0, 0, 0) if s['white_text'] else s['text'], 0.8)
    check = check_mark(16, 16, mark)
    grey = check_mark(16, 16, lighter(mark, 0.6))
    out['MENU_ITEM_MARKER_C'] = stack(check, grey)
    dot_stops = [(0.0, lighter(mark, 0.45)), (1.0, mark)]
    out['MENU_ITEM_MARKER_R'] = stack(disc(16, 16, 8, 8, 3.2, dot_stops),
                                      disc(16, 16, 8, 8, 3.2, [(0, lighter(mark, 0.75)), (1, lighter(mark, 0.55))]))
    # A pin seen from the side (unpinned) and from above (pinned).
    pin = line_art(16, 16, [(5, 4, 10, 4), (6, 4, 6, 9), (9, 4, 9, 9), (4, 9, 11, 9), (7.5, 10, 7.5, 13)], mark, 1.0)
    pinned = line_art(16, 16, [(4, 5, 4, 10), (4, 6, 9, 6), (4, 9, 9, 9), (9, 4, 9, 11), (10, 7.5, 13, 7.5)], mark,
                      1.0)
    out['MENU_ITEM_PIN'] = side_by_side(pin, pinned)
    if s['type'] != 11:
        out['MENU_BTN_V_SEPARATOR'] = separator(2, 22, darker(s['hot'], 0.75), lighter(s['hot'], 0.6))
        out['COMBOBOX_BTN'] = stack(*box_states((15, 20), (light, s['hot'], s['pressed'], s['face'], s['checked'],
                                                           light), lambda c: darker(c, 0.78), round_=0))
    out['MENU_BTN_SCROLL_T'] = stack(state(20, 10, s['menu'], border, kind='bar'),
                                     state(20, 10, s['hot'], darker(s['hot'], 0.78)))
    out['POPMENU_BRD'] = state(10, 10, s['menu'], darker(border, 0.9), 1, inner=lighter(s['menu'], 0.5),
                               kind='bar')
    out['POPMENU_RSB'] = state(10, 10, face, border, kind='bar')
    grip_dots = [(x, y) for y in range(0, 8, 3) for x in range(0, 8, 3) if x + y >= 3]
    for kind, places in (('HV', grip_dots), ('HVT', grip_dots), ('V', [(x, 5) for x in range(0, 8, 3)])):
        out['POPMENU_RSB_ICON_' + kind] = dots(8, 8, places, dark, lighter(light, 0.5))
    # The gripper: a dark 2 x 2 dot over its light shadow.
    out['GRIPPER'] = [[dark + (255,) if 1 <= x <= 2 and 1 <= y <= 2 else
                       (lighter(light, 0.5) + (255,) if 2 <= x <= 3 and 2 <= y <= 3 else (0, 0, 0, 0))
                       for x in range(4)] for y in range(4)]
    out['TEAR'] = dots(16, 4, [(x, 1) for x in range(1, 15, 3)], dark, lighter(light, 0.5))
    st_a, st_i = s['status']
    out['SB_BACK'] = stack(state(16, 22, st_a, darker(st_a, 0.8), inner=lighter(st_a, 0.3), kind='caption'),
                           state(16, 22, st_i, darker(st_i, 0.8), inner=lighter(st_i, 0.3), kind='caption'))
    ext_a, ext_i = darker(st_a, 0.85), darker(st_i, 0.85)
    out['SB_BACK_EXT'] = stack(state(16, 22, ext_a, darker(ext_a, 0.8), kind='caption'),
                               state(16, 22, ext_i, darker(ext_i, 0.8), kind='caption'))
    out['SB_PANEBRD'] = separator(2, 22, darker(st_a, 0.7), lighter(st_a, 0.4))
    out['SB_SIZEBOX'] = dots(12, 12, [(x, y) for y in range(2, 12, 3) for x in range(2, 12, 3) if x + y >= 11],
                             darker(st_a, 0.6), lighter(st_a, 0.6))
    # Tabs: 3D normal, hot, (unused), active, active hot; flat normal, inactive, active or hot.
    top = dict(corners=(True, True, False, False), sides=(True, True, True, False))
    out['TAB_3D'] = stack(*[state(20, 20, c, border, 2, kind='bar', **top) for c in
                            (face, lighter(s['hot'], 0.5), face, s['menu'], lighter(s['hot'], 0.2))])
    out['TAB_FLAT'] = stack(state(20, 20, light, border, kind='bar'), state(20, 20, face, border, kind='bar'),
                            state(20, 20, s['menu'], border, kind='bar'))
    # Tab dots: normal, highlighted, active.
    dot_colours = (dark, s['hot'], s['pressed'])
    out['TAB_DOT_E'] = stack(*[disc(8, 8, 4, 4, 3.6, [(0, lighter(c, 0.5)), (1, darker(c, 0.85))], darker(c, 0.8))
                               for c in dot_colours])
    out['TAB_DOT_R'] = stack(*[state(8, 8, c, darker(c, 0.8), kind='gloss') for c in dot_colours])
    # Hot, pressed, checked, checked and hot.
    out['RB_BTN_NORMAL_S'] = stack(*box_states((22, 22), (s['hot'], s['pressed'], s['checked'],
                                                          lighter(s['checked'], 0.3)), lambda c: darker(c, 0.78)))
    out['RB_BTN_PUSH'] = stack(*box_states((20, 20), (light, s['hot'], s['pressed'], s['checked'], s['checked'], light,
                                                      s['face']), lambda c: darker(c, 0.78)))
    # Unchecked, checked and indeterminate rows of normal, hot, pressed and disabled boxes. Each image is the whole
    # box, frame included, and the style gives it no corners: a library check box shows its image's interior. The
    # tick stands out from the box's fill.
    fills = (s['menu'], s['hot'], s['pressed'], lighter(face, 0.3))
    tick = readable_on(darker(s['text'], 0.8), s['menu'])
    box = [state(13, 13, c, border, 0, kind='track', inner=lighter(c, 0.7)) for c in fills]
    checked_box = [check_mark(13, 13, tick if k < 3 else lighter(tick, 0.5), [list(r) for r in b])
                   for k, b in enumerate(box)]
    mixed_box = [[[over(p, tick if k < 3 else lighter(tick, 0.5), 1.0) if 4 <= x <= 8 and 4 <= y <= 8 else p
                   for x, p in enumerate(row)] for y, row in enumerate(b)] for k, b in enumerate(box)]
    out['RB_BTN_CHECK'] = stack(*(box + checked_box + mixed_box))
    out['RB_PNL_SEPARATOR'] = separator(2, 60, dark, lighter(light, 0.6))
    out['TASKPANE_SCROLL_BTN'] = stack(state(16, 10, face, border, 1, kind='bar'),
                                       state(16, 10, s['hot'], darker(s['hot'], 0.78), 1))
    out.update(ribbon_images(s))
    return out


# The seven context colours (red, orange, yellow, green, blue, indigo, violet) and their image prefixes.
CONTEXTS = (('R', (232, 120, 120)), ('O', (240, 160, 90)), ('Y', (230, 200, 80)), ('G', (120, 190, 110)),
            ('B', (110, 160, 225)), ('I', (120, 120, 200)), ('V', (180, 120, 200)))


def clear(w, h):
    return [[(0, 0, 0, 0)] * w for _ in range(h)]


TOP_ONLY = dict(corners=(True, True, False, False), sides=(True, True, True, False))


def tab_states(face, border, hot, menu):
    # Plain (transparent), hot, hot and focused, active, active and hot, unused; rounded at the top, open below.
    return stack(clear(20, 22), state(20, 22, lighter(hot, 0.5), border, 2, kind='bar', **TOP_ONLY),
                 state(20, 22, hot, border, 2, kind='bar', **TOP_ONLY),
                 state(20, 22, menu, border, 2, kind='panel', inner=lighter(menu, 0.7), **TOP_ONLY),
                 state(20, 22, lighter(hot, 0.2), border, 2, kind='panel', inner=lighter(hot, 0.7), **TOP_ONLY),
                 state(20, 22, face, border, 2, kind='bar', **TOP_ONLY))


def orb(size, fill, edge):
    """The application button: a round glossy orb with a light rim and a bright upper half."""
    r = size / 2.0 - 0.5
    g = SHADE['gloss']
    base = disc(size, size, size / 2.0, size / 2.0, r,
                [(0.0, lighter(fill, 0.3)), (0.5, fill), (0.85, darker(fill, 0.9)), (1.0, lighter(fill, 0.35))], edge)
    # The gloss: an ellipse over the upper half.
    for y in range(size):
        for x in range(size):
            dx = (x + 0.5 - size / 2.0) / (r * 0.78)
            dy = (y + 0.5 - size * 0.30) / (r * 0.48)
            d = dx * dx + dy * dy
            if d < 1.0 and base[y][x][3]:
                amount = 0.55 * g * clamp((1.0 - d) * 3.0) * clamp(1.15 - (y / (size * 0.5)))
                base[y][x] = over(base[y][x], (255, 255, 255), amount)[:3] + (base[y][x][3],)
    return base


def ribbon_images(s):
    # The ribbon's images, every state shaded from its own colour.
    face, dark, light, border = s['face'], s['dark'], s['light'], s['border']
    hot, pressed, checked, menu = s['hot'], s['pressed'], s['checked'], s['menu']
    edge = lambda c: darker(c, 0.78)
    out = {}
    back = mix(light, face, 0.35)
    out['RB_CAT_BACK'] = state(20, 90, back, border, 3, kind='panel', inner=lighter(light, 0.6))
    out['RB_CAT_TAB'] = tab_states(face, border, hot, menu)
    out['RB_CAT_TAB_SEP'] = separator(1, 20, dark, dark)
    left = dict(corners=(True, False, False, True))
    right = dict(corners=(False, True, True, False))
    for side, shape_ in (('L', left), ('R', right)):
        out['RB_BTN_PAGE_' + side] = stack(*[state(12, 22, c, border, 2, **shape_) for c in (light, hot, pressed)])
    out['RB_PNL_BACK_T'] = stack(state(20, 60, mix(light, face, 0.15), dark, 2, kind='panel',
                                       inner=lighter(light, 0.6)),
                                 state(20, 60, lighter(light, 0.4), dark, 2, kind='panel', inner=lighter(light, 0.8)))
    strip = dict(corners=(False, False, True, True))
    out['RB_PNL_BACK_B'] = stack(state(20, 17, face, dark, 2, kind='bar', **strip),
                                 state(20, 17, lighter(face, 0.3), dark, 2, kind='bar', **strip))
    out['RB_BTN_LAUNCH'] = stack(clear(14, 14), state(14, 14, hot, edge(hot), 1),
                                 state(14, 14, pressed, edge(pressed), 1), clear(14, 14))
    launch = [(4, 4, 9, 9), (9, 6, 9, 9), (6, 9, 9, 9), (3, 3, 7, 3), (3, 3, 3, 7)]
    out['RB_BTN_LAUNCH_ICON'] = side_by_side(*[line_art(14, 14, launch, c, 1.0) for c in
                                               (s['text'], s['text'], darker(s['text']), (141, 141, 141))])
    out['RB_PNL_QAT'] = state(20, 26, lighter(face, 0.2), border, 3, kind='bar', inner=lighter(light, 0.5))
    # Grouped buttons: normal, hot, pressed, checked; the first rounded on the left, the last on the right.
    group = (lighter(light, 0.5), hot, pressed, checked)
    places = {'F': dict(corners=(True, False, False, True)), 'M': dict(corners=(False,) * 4),
              'L': dict(corners=(False, True, True, False)), 'S': {}}
    for place, shape_ in places.items():
        out['RB_BTN_GRP_' + place] = stack(*[state(22, 22, c, border, 2, **shape_) for c in group])
    # Split parts in groups and alone: normal, hot, pressed, checked, checked hot, disabled, pressed hot.
    split = (lighter(light, 0.5), hot, pressed, checked, lighter(checked, 0.3), lighter(face, 0.6),
             darker(pressed, 0.9))
    # Named apart from RB_BTN_GRP_*: a name that differs from another by a letter where the other has an underscore
    # sorts differently by case, and the resource lookup then misses one of them.
    for place in ('F', 'M', 'L'):
        out['RB_BTN_GMENU_%s_C' % place] = stack(*[state(22, 22, c, border) for c in split])
        out['RB_BTN_GMENU_%s_M' % place] = stack(*[state(12, 22, c, border) for c in split])
    menu_parts = (hot, pressed, checked, lighter(checked, 0.3), lighter(face, 0.6), darker(pressed, 0.9))
    for kind, size_c, size_m in (('H', (22, 22), (12, 22)), ('V', (40, 36), (40, 30))):
        out['RB_BTN_MENU_%s_C' % kind] = stack(*[state(size_c[0], size_c[1], c, edge(c), 2) for c in menu_parts])
        out['RB_BTN_MENU_%s_M' % kind] = stack(*[state(size_m[0], size_m[1], c, edge(c), 2) for c in menu_parts])
    out['RB_BTN_NORMAL_B'] = stack(*[state(40, 66, c, edge(c), 2) for c in
                                     (hot, pressed, checked, lighter(checked, 0.3))])
    # Collapsed panel button: normal, hot, pressed (focused), checked.
    out['RB_BTN_DEF'] = stack(state(40, 86, mix(light, face, 0.3), dark, 2, kind='panel', inner=lighter(light, 0.6)),
                              *[state(40, 86, c, dark, 2) for c in (hot, pressed, checked)])
    out['RB_BTN_DEF_ICON'] = state(40, 40, light, dark, 2, inner=lighter(light, 0.6), kind='panel')
    # A crisp arrow pointing down, whole pixels only.
    triangle = [[abs(x - 3) <= 3 - y for x in range(7)] for y in range(4)]
    out['RB_BTN_DEF_IMAGE'] = side_by_side(*[[[c + (255,) if on else (0, 0, 0, 0) for on in row] for row in triangle]
                                             for c in (s['text'], (141, 141, 141))])
    out['RB_BTN_DEF_QAT'] = stack(*[state(22, 22, c, border, 2) for c in (lighter(light, 0.4), hot, pressed)])
    # Like the check boxes, the radio images have no corners: the interior is the whole disc.
    radio = []
    for c in (menu, hot, pressed, face, checked, lighter(checked, 0.4), darker(checked), lighter(face, 0.5)):
        radio.append(disc(13, 13, 6.5, 6.5, 6.2, [(0.0, darker(c, 0.93)), (0.5, c), (1.0, lighter(c, 0.7))],
                          darker(border, 0.95)))
    out['RB_BTN_RADIO'] = stack(*radio)
    for place in ('T', 'M', 'B'):
        out['RB_BTN_PALETTE_' + place] = stack(*[state(14, 20, c, border) for c in (light, hot, pressed, face)])
    out['RB_CTX_PNL_BACK_T'] = stack(state(20, 60, lighter(hot, 0.7), dark, 2, kind='panel'),
                                     state(20, 60, lighter(hot, 0.8), dark, 2, kind='panel'))
    out['RB_CTX_PNL_BACK_B'] = stack(state(20, 17, lighter(hot, 0.4), dark, 2, kind='bar', **strip),
                                     state(20, 17, lighter(hot, 0.5), dark, 2, kind='bar', **strip))
    out['RB_CTX_SEPARATOR'] = separator(2, 20, dark, lighter(light, 0.5))
    for letter, base in CONTEXTS:
        prefix = 'RB_CTX_%s_' % letter
        out[prefix + 'CAT_BACK'] = state(20, 90, lighter(base, 0.75), darker(base), 3, kind='panel',
                                         inner=lighter(base, 0.9))
        out[prefix + 'CAT_TAB'] = tab_states(lighter(base, 0.5), darker(base), lighter(base, 0.3), lighter(base, 0.85))
        out[prefix + 'CAT_CAPTION'] = state(20, 20, lighter(base, 0.35), darker(base), 1, kind='caption',
                                            **TOP_ONLY)
        out[prefix + 'BTN_DEF'] = stack(*[state(40, 86, c, darker(base), 2) for c in
                                          (lighter(base, 0.7), lighter(base, 0.5), base, lighter(base, 0.3))])
    out['RB_BTN_MAIN'] = stack(*[orb(40, c, darker(c, 0.7)) for c in
                                 (mix(border, (255, 255, 255), 0.25), hot, pressed)])
    out['RB_PNL_MAIN'] = state(20, 20, face, border, 2, inner=light, kind='bar')
    out['RB_PNL_MAIN_BRD'] = state(20, 20, face, darker(border), 0, inner=light, opaque_inside=False, kind='bar')
    out['RB_BTN_PNL_MAIN'] = stack(state(22, 22, lighter(light, 0.5), border, 2),
                                   state(22, 22, hot, edge(hot), 2))
    cap_a, cap_i = s['cap']
    out['RB_CAPTION_QA'] = stack(state(20, 26, lighter(cap_a, 0.4), darker(cap_a), 4, kind='caption'),
                                 state(20, 26, lighter(cap_i, 0.4), darker(cap_i), 4, kind='caption'))
    out['RB_CAPTION_QA_GLASS'] = stack(state(20, 26, lighter(cap_a, 0.6), darker(cap_a), 4, kind='caption'),
                                       state(20, 26, lighter(cap_i, 0.6), darker(cap_i), 4, kind='caption'))
    st_a = s['status'][0]
    out['RB_BTN_STATUS_PANE'] = stack(state(16, 22, lighter(st_a, 0.3), darker(st_a, 0.8), kind='caption'),
                                      state(16, 22, darker(st_a, 0.85), darker(st_a, 0.6), kind='caption'))
    out['RB_BRD_QAT'] = state(10, 10, lighter(face, 0.3), border, 1, inner=light, kind='bar')
    out['RB_BRD_FLOATY'] = state(10, 10, light, border, 1, inner=lighter(light, 0.5), kind='bar')
    out['RB_BRD_PNL'] = state(10, 10, lighter(light, 0.3), border, kind='bar')
    out['RB_KEYTIP_BACK'] = state(16, 16, (255, 255, 230), (118, 118, 118), 2, inner=(255, 255, 255), kind='bar')
    return out


def ribbon_category_tags(indent):
    """The category images inside RIBBON/CATEGORY."""
    return ''.join('\n' + indent + line for line in (
        f"<BACK>{renderer((20, 90), (4, 4, 4, 4))}</BACK>",
        f"<TAB_SEPARATOR>{renderer((1, 20), (0, 0, 0, 0))}</TAB_SEPARATOR>",
        f"<BUTTON_PAGE_L>{renderer((12, 22), (3, 3, 3, 3))}</BUTTON_PAGE_L>",
        f"<BUTTON_PAGE_R>{renderer((12, 22), (3, 3, 3, 3))}</BUTTON_PAGE_R>"))


def ribbon_button_tags(indent):
    """The button images inside RIBBON/PANEL/BUTTONS."""
    lines = []
    for place in ('F', 'M', 'L', 'S'):
        lines.append(f"<BUTTON_GROUP_{place}>{renderer((22, 22), (3, 3, 3, 3))}</BUTTON_GROUP_{place}>")
    for place in ('F', 'M', 'L'):
        lines.append(f"<BUTTON_GROUPMENU_{place}_C>{renderer((22, 22), (2, 2, 2, 2))}</BUTTON_GROUPMENU_{place}_C>")
        lines.append(f"<BUTTON_GROUPMENU_{place}_M>{renderer((12, 22), (2, 2, 2, 2))}</BUTTON_GROUPMENU_{place}_M>")
    lines += [f"<BUTTON_MENU_H_C>{renderer((22, 22), (3, 3, 3, 3))}</BUTTON_MENU_H_C>",
              f"<BUTTON_MENU_H_M>{renderer((12, 22), (3, 3, 3, 3))}</BUTTON_MENU_H_M>",
              f"<BUTTON_MENU_V_C>{renderer((40, 36), (3, 3, 3, 3))}</BUTTON_MENU_V_C>",
              f"<BUTTON_MENU_V_M>{renderer((40, 30), (3, 3, 3, 3))}</BUTTON_MENU_V_M>",
              f"<BUTTON_NORMAL_B>{renderer((40, 66), (3, 3, 3, 3))}</BUTTON_NORMAL_B>",
              f"<BUTTON_DEFAULT>{renderer((40, 86), (3, 3, 3, 3))}</BUTTON_DEFAULT>",
              f"<BUTTON_DEFAULT_ICON>{renderer((40, 40), (3, 3, 3, 3))}</BUTTON_DEFAULT_ICON>",
              "<BUTTON_DEFAULT_IMAGE><SIZE>7, 4</SIZE></BUTTON_DEFAULT_IMAGE>",
              f"<BUTTON_DEFAULT_QAT>{renderer((22, 22), (3, 3, 3, 3))}</BUTTON_DEFAULT_QAT>",
              f"<BUTTON_RADIO>{renderer((13, 13), (0, 0, 0, 0))}</BUTTON_RADIO>",
              f"<BUTTON_PNL_T>{renderer((14, 20), (1, 1, 1, 1))}</BUTTON_PNL_T>",
              f"<BUTTON_PNL_M>{renderer((14, 20), (1, 1, 1, 1))}</BUTTON_PNL_M>",
              f"<BUTTON_PNL_B>{renderer((14, 20), (1, 1, 1, 1))}</BUTTON_PNL_B>"]
    return ''.join('\n' + indent + line for line in lines)


def ribbon_panel_tags(s, indent):
    """The panel's launch button, quick access box and edit colours inside RIBBON/PANEL."""
    hot, pressed, border, text = s['hot'], s['pressed'], s['border'], s['text']
    return ''.join('\n' + indent + line for line in (
        f"<QAT>{renderer((20, 26), (4, 4, 4, 4))}</QAT>",
        "<EDIT>",
        f"\t<Normal>{colour((255, 255, 255))}</Normal>",
        f"\t<Highlighted>{colour((255, 255, 255))}</Highlighted>",
        f"\t<Disabled>{colour(lighter(s['face'], 0.6))}</Disabled>",
        f"\t<BorderNormal>{colour(lighter(border, 0.4))}</BorderNormal>",
        f"\t<BorderHighlighted>{colour(darker(hot))}</BorderHighlighted>",
        f"\t<BorderDisabled>{colour((141, 141, 141))}</BorderDisabled>",
        f"\t<BorderPressed>{colour(darker(pressed))}</BorderPressed>",
        "</EDIT>"))


def panel_back_tags(indent):
    """A panel's body and caption strip images (the first line is placed by the caller)."""
    return '\n'.join((
        '<BACK>',
        indent + f"\t<TOP>{renderer((20, 60), (3, 3, 3, 3))}</TOP>",
        indent + f"\t<BOTTOM>{renderer((20, 17), (3, 3, 3, 3))}</BOTTOM>",
        indent + '</BACK>'))


def ribbon_launch_tags(indent):
    return ''.join('\n' + indent + line for line in (
        f"<LAUNCH_BTN>{renderer((14, 14), (2, 2, 2, 2))}</LAUNCH_BTN>",
        "<LAUNCH_ICON><SIZE>14, 14</SIZE></LAUNCH_ICON>"))


def ribbon_tail_tags(s, main_corners=12):
    # The 2007 application button is a round image drawn whole (no corners, its interior is all of it); the 2010
    # one is a tab whose corners keep their size.
    """RIBBON's sections after PANEL: contexts, application button and menu, caption, status bar, borders,
    key tips and hyperlinks."""
    text = s['text']
    light_text = (255, 255, 255) if s['white_text'] else text
    return f"""
		<CONTEXT>
			<CATEGORY>
				<BACK>{renderer((20, 90), (4, 4, 4, 4))}</BACK>
				<TAB>
					<BUTTON>{renderer((20, 22), (3, 3, 3, 3))}</BUTTON>
					<TextNormal>{colour(text)}</TextNormal>
					<TextHighlighted>{colour(text)}</TextHighlighted>
					<TextActive>{colour(darker(text, 0.6))}</TextActive>
				</TAB>
				<CAPTION>
					<BACK>{renderer((20, 20), (2, 2, 2, 2))}</BACK>
					<TextNormal>{colour(darker(text, 0.7))}</TextNormal>
				</CAPTION>
				<BUTTON_DEFAULT>{renderer((40, 86), (3, 3, 3, 3))}</BUTTON_DEFAULT>
			</CATEGORY>
			<PANEL>
				{panel_back_tags(chr(9) * 4)}
				<TextNormal>{colour(darker(text, 0.8))}</TextNormal>
				<TextHighlighted>{colour(darker(text, 0.6))}</TextHighlighted>
			</PANEL>
			<SEPARATOR>{renderer((2, 20), (0, 2, 0, 2))}</SEPARATOR>
		</CONTEXT>
		<MAIN_BUTTON>{renderer((40, 40), (main_corners,) * 4)}</MAIN_BUTTON>
		<MAIN>
			<Bkgnd>{colour(lighter(s['face'], 0.5))}</Bkgnd>
			<BACK>{renderer((20, 20), (3, 3, 3, 3))}</BACK>
			<BORDER>{renderer((20, 20), (3, 3, 3, 3))}</BORDER>
			<BUTTON>{renderer((22, 22), (3, 3, 3, 3))}</BUTTON>
		</MAIN>
		<CAPTION>
			<QA>{renderer((20, 26), (5, 5, 5, 5))}</QA>
			<QA_GLASS>{renderer((20, 26), (5, 5, 5, 5))}</QA_GLASS>
		</CAPTION>
		<STATUS>
			<PANE_BUTTON>{renderer((16, 22), (2, 2, 2, 2))}</PANE_BUTTON>
		</STATUS>
		<BORDERS>
			<QAT>{renderer((10, 10), (2, 2, 2, 2))}</QAT>
			<FLOATY>{renderer((10, 10), (2, 2, 2, 2))}</FLOATY>
			<PANEL>{renderer((10, 10), (1, 1, 1, 1))}</PANEL>
		</BORDERS>
		<KEYTIP>
			<BACK>{renderer((16, 16), (3, 3, 3, 3))}</BACK>
			<TextNormal>{colour((64, 64, 64))}</TextNormal>
			<TextDisabled>{colour((160, 160, 160))}</TextDisabled>
		</KEYTIP>
		<HYPERLINK>
			<Inactive>{colour((0, 61, 178))}</Inactive>
			<Active>{colour((0, 120, 255))}</Active>
			<StatusbarInactive>{colour(light_text)}</StatusbarInactive>
			<StatusbarActive>{colour(lighter(light_text, 0.4))}</StatusbarActive>
		</HYPERLINK>"""
def control_images(s):
    """Scroll bars, slider thumbs and the group frame of controls outside the ribbon."""
    out = {}
    face, dark, light, border = s['face'], s['dark'], s['light'], s['border']
    hot, pressed = s['hot'], s['pressed']
    # Set 1 (the dark bars) and set 2; track normal, pressed; arrow normal, bar hot, hot, pressed; thumb normal,
    # hot, pressed; the grip in the thumb's three states.
    for n, base, tone in ((1, darker(face, 0.9), 0.9), (2, lighter(face, 0.5), 1.0)):
        for d, (w, h) in (('H', (17, 17)), ('V', (17, 17))):
            # A horizontal bar is shaded from top to bottom, a vertical one from left to right.
            axis = 'v' if d == 'H' else 'h'
            out['SB_%s_BACK_%d' % (d, n)] = stack(state(w, h, base, darker(base, 0.9), kind='track', axis=axis),
                                                  state(w, h, darker(base, 0.85), darker(base, 0.75), kind='track',
                                                        axis=axis))
            out['SB_%s_ITEM_%d' % (d, n)] = stack(*[state(w, h, darker(c, tone), darker(c, 0.78 * tone), 2, axis=axis)
                                                    for c in (light, lighter(hot, 0.5), hot, pressed)])
            out['SB_%s_THUMB_BACK_%d' % (d, n)] = stack(*[state(w, h, darker(c, tone), darker(c, 0.72), 2, axis=axis)
                                                          for c in (lighter(dark, 0.4), hot, pressed)])
            grips = []
            for c in (dark, hot, pressed):
                # Three etched lines across the thumb's direction of travel.
                if d == 'H':
                    lines, lit = [(k, 1, k, 6) for k in (1, 3, 5)], [(k + 1, 2, k + 1, 7) for k in (1, 3, 5)]
                else:
                    lines, lit = [(1, k, 6, k) for k in (1, 3, 5)], [(2, k + 1, 7, k + 1) for k in (1, 3, 5)]
                grips.append(line_art(8, 8, lines, darker(c, 0.6 * tone), 1.0,
                                      back=line_art(8, 8, lit, lighter(c, 0.7), 1.0)))
            out['SB_%s_THUMB_ICON_%d' % (d, n)] = stack(*grips)
    # Slider thumbs: normal, hot, pressed, disabled; below, both sides, top, right, vertical, left.
    thumbs = (light, hot, pressed, lighter(face, 0.6))
    # Each shape in its own shade.
    for k, (kind, (w, h)) in enumerate((('B', (11, 20)), ('H', (11, 20)), ('T', (11, 20)), ('R', (20, 11)),
                                        ('V', (20, 11)), ('L', (20, 11)))):
        out['SLIDER_THUMB_' + kind] = stack(*[state(w, h, mix(c, border, 0.06 * k), border, 2,
                                                    axis='v' if w < h else 'h') for c in thumbs])
    out['RB_BTN_GRP'] = state(20, 20, light, border, 2, opaque_inside=False, kind='bar')
    # Push buttons: normal, hot, pressed, checked, checked hot, default, disabled.
    out['RB_BTN_PUSH'] = stack(*[state(20, 20, c, darker(c, 0.8), 2) for c in
                                 (light, hot, pressed, s['checked'], mix(s['checked'], hot, 0.5),
                                  lighter(border, 0.7), face)])
    # The ribbon status bar's zoom slider: thumbs and step buttons, normal, hot, pressed, disabled.
    for k, (kind, (w, h)) in enumerate((('', (9, 15)), ('_H', (9, 15)), ('_T', (9, 15)), ('_R', (15, 9)),
                                        ('_V', (15, 9)), ('_L', (15, 9)))):
        out['RB_SLIDER_THUMB' + kind] = stack(*[state(w, h, mix(c, border, 0.06 * k), darker(border, 0.8), 1,
                                                      axis='v' if w < h else 'h') for c in thumbs])
    for kind in ('PLUS', 'MINUS'):
        steps = [disc(13, 13, 6.5, 6.5, 6.3, [(0.0, lighter(c, 0.6)), (0.45, lighter(c, 0.2)), (0.55, c),
                                               (1.0, lighter(c, 0.3))], darker(border, 0.8)) for c in thumbs]
        for rows in steps:
            for x in range(3, 10):
                rows[6][x] = darker(border, 0.6) + (255,)
                if kind == 'PLUS':
                    rows[x][6] = darker(border, 0.6) + (255,)
        out['RB_SLIDER_BTN_' + kind] = stack(*steps)
    return out


def ribbon_status_slider():
    """The ribbon status bar's slider section."""
    thumbs = ''.join('\t\t\t\t<THUMB%s>%s</THUMB%s>\n' % (k, renderer(size, (2, 2, 2, 2)), k) for k, size in
                     (('', (9, 15)), ('_H', (9, 15)), ('_T', (9, 15)), ('_R', (15, 9)), ('_V', (15, 9)),
                      ('_L', (15, 9))))
    steps = ''.join('\t\t\t\t<%s>%s</%s>\n' % (k, renderer((13, 13), (3, 3, 3, 3)), k) for k in ('PLUS', 'MINUS'))
    return '\t\t\t<SLIDER>\n' + thumbs + steps + '\t\t\t</SLIDER>\n'


def ribbon_status_progress():
    """The ribbon status bar's progress section: track, fill, the fill's end and four marquee frames."""
    parts = (('BACK', (12, 10), (2, 2, 2, 2)), ('NORMAL', (12, 6), (0, 0, 0, 0)),
             ('NORMAL_EXT', (4, 6), (0, 0, 0, 0)), ('INFINITY', (12, 6), (0, 0, 0, 0)))
    tags = ''.join('\t\t\t\t<%s>%s</%s>\n' % (k, renderer(size, corners), k) for k, size, corners in parts)
    return '\t\t\t<PROGRESS>\n' + tags + '\t\t\t</PROGRESS>\n'


def progress_images(s):
    """The progress images; the vertical ones are left to the look, which turns these."""
    light, border, checked = s['light'], s['border'], s['checked']
    return {'RB_PROGRESS_BACK': state(12, 10, light, border, 2, kind='track'),
            'RB_PROGRESS_NORMAL': state(12, 6, checked, checked, kind='caption'),
            'RB_PROGRESS_NORMAL_EXT': state(4, 6, lighter(checked, 0.6), lighter(checked, 0.6), kind='caption'),
            'RB_PROGRESS_INFINITY': stack(*[state(12, 6, c, c, kind='caption') for c in
                                            (darker(checked, 0.9), checked, lighter(checked, 0.3),
                                             lighter(checked, 0.6))])}


def controls_document(s):
    """The tooltip, scroll-bar and slider settings."""
    sets = ''.join('\t\t\t<%s>\n%s\t\t\t</%s>\n' % (d, ''.join(
        '\t\t\t\t<%s_%d>%s</%s_%d>\n' % (part, n, renderer(size, corners), part, n)
        for part, size, corners in (('BACK', (17, 17), (1, 1, 1, 1)), ('ITEM', (17, 17), (3, 3, 3, 3)),
                                    ('THUMB_BACK', (17, 17), (3, 3, 3, 3)), ('THUMB_ICON', (8, 8), (0, 0, 0, 0)))
        for n in (1, 2)), d) for d in ('HORZ', 'VERT'))
    thumbs = ''.join('\t\t<THUMB_%s>%s<SIDES>2, 2, 2, 2</SIDES></THUMB_%s>\n' % (k, renderer(size, (3, 3, 3, 3)), k)
                     for k, size in
                     (('B', (11, 20)), ('H', (11, 20)), ('T', (11, 20)), ('R', (20, 11)), ('V', (20, 11)),
                      ('L', (20, 11))))
    tooltip = f"""		<TOOLTIP>
			<COLOR_FILL>{colour((255, 255, 255))}</COLOR_FILL>
			<COLOR_FILLGRADIENT>{colour(s['light'])}</COLOR_FILLGRADIENT>
			<GRADIENT_ANGLE>90</GRADIENT_ANGLE>
			<COLOR_TEXT>{colour(darker(s['text'], 0.8) if not s['white_text'] else (76, 76, 76))}</COLOR_TEXT>
			<COLOR_BORDER>{colour(s['dark'])}</COLOR_BORDER>
			<ROUNDED_CORNERS>TRUE</ROUNDED_CORNERS>
		</TOOLTIP>
"""
    return tooltip, '\t\t<SCROLLBAR>\n' + sets + '\t\t</SCROLLBAR>\n', '\t<SLIDER>\n' + thumbs + '\t</SLIDER>\n'


def colour(c):
    return '%d, %d, %d' % c


def renderer(size, corners):
    return '<SIZE>%d, %d</SIZE><CORNERS>%d, %d, %d, %d</CORNERS>' % (size + corners)


def grid_header(s):
    """The grid's own header colours and its select-all corner."""
    face, dark, light = s['face'], s['dark'], s['light']
    pressed = s['pressed']
    return f"""
			<NormalStart>{colour(lighter(light))}</NormalStart>
			<NormalFinish>{colour(face)}</NormalFinish>
			<NormalBorder>{colour(dark)}</NormalBorder>
			<PressedStart>{colour(lighter(pressed))}</PressedStart>
			<PressedFinish>{colour(pressed)}</PressedFinish>
			<PressedBorder>{colour(darker(pressed))}</PressedBorder>
			<ALL_AREA>
				<NormalBackStart>{colour(light)}</NormalBackStart>
				<NormalBackFinish>{colour(face)}</NormalBackFinish>
				<NormalBorderHighlighted>{colour(lighter(light))}</NormalBorderHighlighted>
				<NormalBorderShadow>{colour(dark)}</NormalBorderShadow>
				<NormalSignStart>{colour(dark)}</NormalSignStart>
				<NormalSignFinish>{colour(darker(dark))}</NormalSignFinish>
				<PressedSignStart>{colour(pressed)}</PressedSignStart>
				<PressedSignFinish>{colour(darker(pressed))}</PressedSignFinish>
			</ALL_AREA>"""


def task_group_highlight(s, indent):
    """The highlighted colours of a group caption."""
    return ''.join('\n' + indent + line for line in (
        f"<DarkHighlighted>{colour(s['hot'])}</DarkHighlighted>",
        f"<LightHighlighted>{colour(lighter(s['hot']))}</LightHighlighted>",
        f"<TextHighlighted>{colour(s['text'])}</TextHighlighted>"))


def task_special_group(s):
    """The special group's captions."""
    return f"""
			<SPECIAL>
				<CAPTION>
					<DarkNormal>{colour(darker(s['face'], 0.9))}</DarkNormal>
					<LightNormal>{colour(s['light'])}</LightNormal>
					<TextNormal>{colour(s['text'])}</TextNormal>{task_group_highlight(s, chr(9) * 5)}
				</CAPTION>
				<AREA>
					<DarkNormal>{colour(s['light'])}</DarkNormal>
					<LightNormal>{colour(lighter(s['light'], 0.3))}</LightNormal>
				</AREA>
			</SPECIAL>"""


def document(s):
    face, dark, light, text, border = s['face'], s['dark'], s['light'], s['text'], s['border']
    (cap_a, cap_i), (title, inactive_title) = s['cap'], s['cap_text']
    (pane_a, pane_i), (pane_title, pane_inactive_title) = s['pane'], s['pane_text']
    grey = (141, 141, 141)
    combo_image = ('\t\t\t<IMAGE>%s</IMAGE>\n' % renderer((15, 20), (2, 2, 2, 2))) if s['type'] != 11 else ''
    separator = ('\t\t<ButtonBorder>%s</ButtonBorder>\n' % renderer((2, 22), (0, 2, 0, 2))) if s['type'] != 11 \
        else ''
    hot, pressed, checked = s['hot'], s['pressed'], s['checked']
    lines = f"""<STYLE>
	<VERSION>
		<NUMBER>2007</NUMBER>
		<TYPE>{s['type']}</TYPE>
		<ID_PREFIX>{s['prefix']}</ID_PREFIX>
	</VERSION>
	<DESCRIPTION>
		<NAME>{s['name']}</NAME>
	</DESCRIPTION>
	<GLOBALS>
		<AutoPremultiply>TRUE</AutoPremultiply>
		<BarText>{colour(text)}</BarText>
		<BarFace>{colour(face)}</BarFace>
		<ActiveCaption>{colour(pane_a)}</ActiveCaption>
		<CaptionText>{colour(pane_title)}</CaptionText>
		<InactiveCaption>{colour(pane_i)}</InactiveCaption>
		<InactiveCaptionText>{colour(pane_inactive_title)}</InactiveCaptionText>
		<BarShadow>{colour(dark)}</BarShadow>
		<BarDkShadow>{colour(darker(dark))}</BarDkShadow>
		<BarLight>{colour(light)}</BarLight>
		<BarHilite>{colour(lighter(light))}</BarHilite>
		<FloatToolBarBorder>{colour(dark)}</FloatToolBarBorder>
		<HighlightGradientDark>{colour(hot)}</HighlightGradientDark>
		<HighlightGradientLight>{colour(lighter(hot))}</HighlightGradientLight>
		<HighlightDnGradientDark>{colour(pressed)}</HighlightDnGradientDark>
		<HighlightDnGradientLight>{colour(lighter(pressed))}</HighlightDnGradientLight>
		<HighlightCheckedGradientDark>{colour(checked)}</HighlightCheckedGradientDark>
		<HighlightCheckedGradientLight>{colour(lighter(checked))}</HighlightCheckedGradientLight>
		<PressedButtonBorder>{colour(darker(pressed))}</PressedButtonBorder>
		<DlgBackColor>{colour(light)}</DlgBackColor>
		<DlgButtonsAreaColor>{colour(face)}</DlgButtonsAreaColor>
	</GLOBALS>
	<MAINWND>
		<CAPTION>
			<FONT>
				<WEIGHT>NORMAL</WEIGHT>
				<QUALITY>CLEARTYPE</QUALITY>
			</FONT>
			<ActiveStart>{colour(cap_a)}</ActiveStart>
			<ActiveFinish>{colour(lighter(cap_a, 0.3))}</ActiveFinish>
			<InactiveStart>{colour(cap_i)}</InactiveStart>
			<InactiveFinish>{colour(lighter(cap_i, 0.3))}</InactiveFinish>
			<ActiveText>{colour(darker(title, 0.8))}</ActiveText>
			<InactiveText>{colour(inactive_title)}</InactiveText>
			<ActiveTitleText>{colour(title)}</ActiveTitleText>
			<InactiveTitleText>{colour(inactive_title)}</InactiveTitleText>
			<TextCenter>TRUE</TextCenter>
			<BORDER>{renderer((16, 30), (4, 4, 4, 0))}</BORDER>
			<BUTTONS>
				<NORMAL>
					<ConstSize>25, 20</ConstSize>
					<IconSize>10, 10</IconSize>
					{renderer((20, 20), (3, 3, 3, 3))}
				</NORMAL>
				<SMALL>
					<ConstSize>17, 15</ConstSize>
					<IconSize>7, 7</IconSize>
					{renderer((16, 16), (2, 2, 2, 2))}
				</SMALL>
			</BUTTONS>
		</CAPTION>
		<ROUND_BORDER>9, 9</ROUND_BORDER>
		<BORDER>{renderer((12, 12), (4, 4, 4, 4))}</BORDER>
		<BORDER_MDICHILD>{renderer((12, 12), (4, 4, 4, 4))}</BORDER_MDICHILD>
		<MainClientArea>{colour(darker(face, 0.85))}</MainClientArea>
	</MAINWND>
	<EDIT>
		<BorderNormal>{colour(lighter(border, 0.4))}</BorderNormal>
		<BorderHighlighted>{colour(border)}</BorderHighlighted>
		<BorderDisabled>{colour(grey)}</BorderDisabled>
		<Selection>{colour(lighter(border, 0.6))}</Selection>
	</EDIT>
	<COMBO>
		<BorderNormal>{colour(lighter(border, 0.4))}</BorderNormal>
		<BorderHighlighted>{colour(border)}</BorderHighlighted>
		<BorderDisabled>{colour(grey)}</BorderDisabled>
		<BorderPressed>{colour(darker(border))}</BorderPressed>
		<Selection>{colour(lighter(border, 0.6))}</Selection>
		<BUTTON>
			<GradientStartNormal>{colour(light)}</GradientStartNormal>
			<GradientFinishNormal>{colour(face)}</GradientFinishNormal>
			<BtnBorderNormal>{colour(lighter(border, 0.4))}</BtnBorderNormal>
{combo_image}			<GradientStartHighlighted>{colour(lighter(hot))}</GradientStartHighlighted>
			<GradientFinishHighlighted>{colour(hot)}</GradientFinishHighlighted>
			<GradientStartPressed>{colour(lighter(pressed))}</GradientStartPressed>
			<GradientFinishPressed>{colour(pressed)}</GradientFinishPressed>
			<BtnBorderHighlighted>{colour(darker(hot))}</BtnBorderHighlighted>
		</BUTTON>
	</COMBO>
	<MENU>
		<Light>{colour(s['menu'])}</Light>
		<Rarely>{colour(lighter(face, 0.6))}</Rarely>
		<Border>{colour(darker(border, 0.9))}</Border>
		<Separator1>{colour(lighter(dark, 0.3))}</Separator1>
		<Separator2>{colour((255, 255, 255))}</Separator2>
		<GroupBackground>{colour(lighter(face, 0.5))}</GroupBackground>
		<GroupText>{colour(text)}</GroupText>
		<ItemBorder>{colour(darker(hot))}</ItemBorder>
		<BorderSize>1</BorderSize>
		<ItemBack>{renderer((22, 22), (3, 3, 3, 3))}</ItemBack>
		<ItemCheck><SIZE>16, 16</SIZE></ItemCheck>
		<ItemRadio><SIZE>16, 16</SIZE></ItemRadio>
		<ItemPin><SIZE>16, 16</SIZE></ItemPin>
		<Highlighted>{renderer((22, 22), (3, 3, 3, 3))}</Highlighted>
		<HighlightedDisabled>{renderer((22, 22), (3, 3, 3, 3))}</HighlightedDisabled>
{separator}		<ScrollBtn_T>{renderer((20, 10), (2, 2, 2, 2))}</ScrollBtn_T>
		<TextNormal>{colour((0, 0, 0) if s['white_text'] else text)}</TextNormal>
		<TextHighlighted>{colour((0, 0, 0) if s['white_text'] else text)}</TextHighlighted>
		<TextDisabled>{colour(grey)}</TextDisabled>
		<COLORS>
			<Black>{colour((0, 0, 0) if s['white_text'] else text)}</Black>
			<Gray>{colour(grey)}</Gray>
		</COLORS>
	</MENU>
	<BARS>
		<DEFAULT>
			<Bkgnd>{colour(lighter(face, 0.4))}</Bkgnd>
			<GradientLight>{colour(light)}</GradientLight>
			<GradientDark>{colour(face)}</GradientDark>
		</DEFAULT>
		<TOOLBAR>
			<GradientLight>{colour(light)}</GradientLight>
			<GradientDark>{colour(face)}</GradientDark>
			<GradientVertLight>{colour(light)}</GradientVertLight>
			<GradientVertDark>{colour(darker(face, 0.98))}</GradientVertDark>
			<CustomizeButtonGradientLight>{colour(lighter(dark, 0.3))}</CustomizeButtonGradientLight>
			<CustomizeButtonGradientDark>{colour(dark)}</CustomizeButtonGradientDark>
			<GRIPPER><SIZE>4, 4</SIZE></GRIPPER>
			<TEAR><SIZE>16, 4</SIZE></TEAR>
			<BUTTON>{renderer((22, 22), (3, 3, 3, 3))}</BUTTON>
			<TextNormal>{colour(text)}</TextNormal>
			<TextHighlighted>{colour((0, 0, 0) if s['white_text'] else text)}</TextHighlighted>
			<TextDisabled>{colour(grey)}</TextDisabled>
			<BottomLineColor>{colour(dark)}</BottomLineColor>
		</TOOLBAR>
		<MENUBAR>
			<GradientLight>{colour(lighter(face, 0.3))}</GradientLight>
			<GradientDark>{colour(face)}</GradientDark>
			<BUTTON>{renderer((22, 22), (3, 3, 3, 3))}</BUTTON>
		</MENUBAR>
		<POPUPBAR>
			<BORDER>{renderer((10, 10), (3, 3, 3, 3))}</BORDER>
			<ROUND_BORDER>3, 3</ROUND_BORDER>
			<RESIZEBAR>
				<BACK>{renderer((10, 10), (1, 1, 1, 1))}</BACK>
				<ICON_HV><SIZE>8, 8</SIZE></ICON_HV>
				<ICON_HVT><SIZE>8, 8</SIZE></ICON_HVT>
				<ICON_V><SIZE>8, 8</SIZE></ICON_V>
			</RESIZEBAR>
		</POPUPBAR>
		<STATUSBAR>
			<BACK>{renderer((16, 22), (3, 3, 3, 3))}</BACK>
			<BACK_EXT>{renderer((16, 22), (3, 3, 3, 3))}</BACK_EXT>
			<PANEBORDER><SIZE>2, 22</SIZE></PANEBORDER>
			<SIZEBOX><SIZE>12, 12</SIZE></SIZEBOX>
			<TextNormal>{colour((255, 255, 255))}</TextNormal>
			<TextDisabled>{colour(lighter(s['status'][0], 0.5))}</TextDisabled>
		</STATUSBAR>
		<CAPTIONBAR>
			<GradientLight>{colour(light)}</GradientLight>
			<GradientDark>{colour(face)}</GradientDark>
			<TextNormal>{colour(text)}</TextNormal>
		</CAPTIONBAR>
	</BARS>
	<TASK>
		<GradientDark>{colour(face)}</GradientDark>
		<GradientLight>{colour(light)}</GradientLight>
		<GROUP>
			<NORMAL>
				<CAPTION>
					<DarkNormal>{colour(face)}</DarkNormal>
					<LightNormal>{colour(light)}</LightNormal>
					<TextNormal>{colour(text)}</TextNormal>{task_group_highlight(s, chr(9) * 5)}
				</CAPTION>
				<AREA>
					<DarkNormal>{colour(light)}</DarkNormal>
					<LightNormal>{colour(lighter(light, 0.5))}</LightNormal>
				</AREA>
			</NORMAL>{task_special_group(s)}
			<BORDER>{colour(border)}</BORDER>
		</GROUP>
		<SCROLL_BUTTON>{renderer((16, 10), (2, 2, 2, 2))}</SCROLL_BUTTON>
	</TASK>
	<TABS>
		<TextColorActive>{colour((0, 0, 0) if s['white_text'] else text)}</TextColorActive>
		<TextColorInactive>{colour(text)}</TextColorInactive>
		<3D>
			<BUTTON>{renderer((20, 20), (3, 3, 3, 0))}</BUTTON>
			<Face>{colour(face)}</Face>
			<Black>{colour(darker(border, 0.8))}</Black>
			<Dark>{colour(dark)}</Dark>
			<DarkShadow>{colour(darker(dark))}</DarkShadow>
			<Light>{colour(light)}</Light>
			<Highlight>{colour(lighter(light))}</Highlight>
			<TextActive>{colour((0, 0, 0) if s['white_text'] else text)}</TextActive>
			<TextInactive>{colour(text)}</TextInactive>
		</3D>
		<FLAT>
			<BUTTON>{renderer((20, 20), (1, 1, 1, 1))}</BUTTON>
			<Face>{colour(light)}</Face>
			<Black>{colour(border)}</Black>
			<BorderInnerNormal>{colour(light)}</BorderInnerNormal>
			<BorderInnerActive>{colour((255, 255, 255))}</BorderInnerActive>
			<BorderOuterNormal>{colour(border)}</BorderOuterNormal>
			<BorderOuterActive>{colour(darker(border))}</BorderOuterActive>
			<TextActive>{colour((0, 0, 0) if s['white_text'] else text)}</TextActive>
			<TextInactive>{colour((0, 0, 0) if s['white_text'] else text)}</TextInactive>
		</FLAT>
		<DOT>
			<ELLIPSE>{renderer((8, 8), (0, 0, 0, 0))}</ELLIPSE>
			<RECTANGLE>{renderer((8, 8), (1, 1, 1, 1))}</RECTANGLE>
		</DOT>
	</TABS>
	<HEADER>
		<NormalStart>{colour(light)}</NormalStart>
		<NormalFinish>{colour(face)}</NormalFinish>
		<NormalBorder>{colour(dark)}</NormalBorder>
		<HighlightedStart>{colour(lighter(hot))}</HighlightedStart>
		<HighlightedFinish>{colour(hot)}</HighlightedFinish>
		<HighlightedBorder>{colour(darker(hot))}</HighlightedBorder>
		<PressedStart>{colour(lighter(pressed))}</PressedStart>
		<PressedFinish>{colour(pressed)}</PressedFinish>
		<PressedBorder>{colour(darker(pressed))}</PressedBorder>
	</HEADER>
	<RIBBON>
		<CATEGORY>
			<TAB>
				<BUTTON>{renderer((20, 22), (3, 3, 3, 3))}</BUTTON>
				<TextNormal>{colour(text)}</TextNormal>
				<TextHighlighted>{colour(text)}</TextHighlighted>
			</TAB>{ribbon_category_tags(chr(9) * 3)}
		</CATEGORY>
		<PANEL>
			{panel_back_tags(chr(9) * 3)}
			<CAPTION>{ribbon_launch_tags(chr(9) * 4)}
				<TextNormal>{colour(darker(text, 0.9) if not s['white_text'] else (230, 230, 230))}</TextNormal>
				<TextHighlighted>{colour(text)}</TextHighlighted>
			</CAPTION>
			<SEPARATOR><SIZE>2, 60</SIZE></SEPARATOR>
			<BUTTONS>
				<BUTTON_NORMAL_S>{renderer((22, 22), (3, 3, 3, 3))}</BUTTON_NORMAL_S>
				<BUTTON_PUSH>{renderer((20, 20), (3, 3, 3, 3))}</BUTTON_PUSH>
				<BUTTON_CHECK>{renderer((13, 13), (0, 0, 0, 0))}</BUTTON_CHECK>{ribbon_button_tags(chr(9) * 4)}
			</BUTTONS>
			<TextNormal>{colour(text)}</TextNormal>
			<TextHighlighted>{colour(text)}</TextHighlighted>{ribbon_panel_tags(s, chr(9) * 3)}
		</PANEL>{ribbon_tail_tags(s, 0)}
	</RIBBON>
	<PLANNER>
		<WorkColor>{colour(lighter(face, 0.7))}</WorkColor>
		<NcAreaColor>{colour(face)}</NcAreaColor>
		<NcLineColor>{colour(dark)}</NcLineColor>
		<NcTextColor>{colour(text)}</NcTextColor>
		<TODAY>
			<Caption1Start>{colour(lighter(s['hot'], 0.5))}</Caption1Start>
			<Caption1Finish>{colour(s['hot'])}</Caption1Finish>
			<Caption2Start>{colour(s['pressed'])}</Caption2Start>
			<Caption2Finish>{colour(lighter(s['pressed'], 0.3))}</Caption2Finish>
			<BorderColor>{colour(darker(s['pressed'], 0.6))}</BorderColor>
		</TODAY>
	</PLANNER>
	<GRID>
		<HEADER>
			<Separator>{colour(dark)}</Separator>{grid_header(s)}
		</HEADER>
		<LeftOffset>{colour(face)}</LeftOffset>
		<GroupLine>{colour(dark)}</GroupLine>
		<ExpandBoxLight>{colour(lighter(dark, 0.6))}</ExpandBoxLight>
		<ExpandBoxDark>{colour(darker(dark))}</ExpandBoxDark>
	</GRID>
	<OUTLOOK>
		<CAPTION>
			<TextNormal>{colour(text)}</TextNormal>
		</CAPTION>
	</OUTLOOK>
	<POPUP>
		<GradientFillLight>{colour(light)}</GradientFillLight>
		<GradientFillDark>{colour(face)}</GradientFillDark>
	</POPUP>
	<CALCULATOR>
		<TextNumber>{colour(text)}</TextNumber>
	</CALCULATOR>
</STYLE>
"""
    return lines.replace('\n', '\r\n').encode('ascii')


# The backstage column's shading: tall enough that, stretched down a column as tall as a screen, its rows step by one
# shade and show no bands.
BACKSTAGE_PANEL_SIZE = (20, 256)


def images_2010(s):
    out = images(s)
    face, dark, light, border, text = s['face'], s['dark'], s['light'], s['border'], s['text']
    out['RB_CAT_TAB_FRAME'] = state(16, 4, light, border, kind='bar', sides=(True, False, True, True))
    # The application button is a tab with rounded top corners here, not a round orb.
    app = mix(border, (255, 255, 255), 0.25)
    out['RB_BTN_MAIN'] = stack(*[state(40, 40, c, darker(c, 0.7), 3, **TOP_ONLY)
                                 for c in (app, s['hot'], s['pressed'])])
    out['RB_PNL_BACK'] = state(20, 60, light, dark, 2, inner=lighter(light, 0.6), kind='panel')
    # Tabs: hot, active, active while key tips show.
    out['RB_CAT_TAB'] = stack(state(20, 22, lighter(s['hot'], 0.5), border, 2, kind='bar', **TOP_ONLY),
                              state(20, 22, lighter(face, 0.3), border, 2, kind='panel', inner=lighter(light, 0.7),
                                    **TOP_ONLY),
                              state(20, 22, lighter(face, 0.5), darker(border), 2, kind='panel',
                                    inner=lighter(light, 0.7), **TOP_ONLY))
    out['RB_BTN_GRP_SEPARATOR'] = separator(2, 20, dark, lighter(light, 0.5))
    # Minimise (a chevron up) and restore (down) glyphs side by side.
    up = line_art(9, 9, [(1.5, 6, 4, 3.5), (4, 3.5, 6.5, 6)], text, 1.4)
    down = line_art(9, 9, [(1.5, 3, 4, 5.5), (4, 5.5, 6.5, 3)], text, 1.4)
    out['RB_BTN_MINIMIZE_ICON'] = side_by_side(up, down)
    # Stretched over the whole bar: no border, so every column (the tab row's right end too) shades alike.
    out['RB_BS_PNL_BACK'] = state(*BACKSTAGE_PANEL_SIZE, lighter(face, 0.6), lighter(face, 0.6), kind='panel',
                                  sides=(False, False, False, False))
    # Backstage command and page buttons: hot, pressed, focused disabled; in the recolour base's shades.
    base = RECOLOR_BASE
    states = (lighter(base, 0.3), darker(base, 0.8), lighter(base, 0.6))
    out['RB_BS_BTN_NORMAL'] = stack(*[state(40, 20, c, darker(c, 0.8), 2) for c in states])
    out['RB_BS_BTN_VIEW'] = stack(*[state(40, 20, c, darker(c, 0.8), corners=(False, True, True, False))
                                    for c in states])
    out['RB_BS_BTN_VIEW_ICON'] = fill_shape(8, 15, lambda x, y: abs(y - 7.5) <= 7.5 - x, (255, 255, 255))
    out['RB_BS_BTN_LIST_ICON'] = fill_shape(5, 9, lambda x, y: abs(y - 4.5) <= x, base)
    out['RB_BS_SEP_H'] = [[mix(light, dark, 1 - abs(x - 15.5) / 16) + (255,) for x in range(32)]]
    out['RB_BS_SEP_V'] = [[mix(light, dark, 1 - abs(y - 15.5) / 16) + (255,)] for y in range(32)]
    # Backstage push buttons: white on the backstage's white, the highlight shades lighter than the ribbon's.
    out['RB_BS_BTN_PUSH'] = stack(*[state(20, 20, c, darker(c, 0.8), 2) for c in
                                    ((255, 255, 255), lighter(s['hot'], 0.4), lighter(s['pressed'], 0.2),
                                     lighter(s['checked'], 0.2), lighter(s['checked'], 0.4), lighter(light, 0.5),
                                     lighter(face, 0.3))])
    return out


def ribbon_2010(s):
    face, dark, text = s['face'], s['dark'], s['text']
    hot = s['hot']
    backstage_text = (255, 255, 255) if s['white_text'] else text
    return f"""	<RIBBON>
		<CATEGORY>
			<TAB>
				<TextNormal>{colour(text)}</TextNormal>
				<TextHighlighted>{colour(text)}</TextHighlighted>
				<TextActive>{colour(text)}</TextActive>
				<BUTTON>{renderer((20, 22), (3, 3, 3, 3))}</BUTTON>
			</TAB>
			<TAB_FRAME>{renderer((16, 4), (1, 1, 1, 1))}</TAB_FRAME>{ribbon_category_tags(chr(9) * 3)}
		</CATEGORY>
		<PANEL>
			<BACK>
				<FULL>{renderer((20, 60), (3, 3, 3, 3))}</FULL>
			</BACK>
			<CAPTION>{ribbon_launch_tags(chr(9) * 4)}
				<TextNormal>{colour(darker(text, 0.9) if not s['white_text'] else (230, 230, 230))}</TextNormal>
			</CAPTION>
			<SEPARATOR><SIZE>2, 60</SIZE></SEPARATOR>
			<BUTTONS>
				<BUTTON_NORMAL_S>{renderer((22, 22), (3, 3, 3, 3))}</BUTTON_NORMAL_S>
				<BUTTON_CHECK>{renderer((13, 13), (0, 0, 0, 0))}</BUTTON_CHECK>
				<BUTTON_PUSH>{renderer((20, 20), (3, 3, 3, 3))}</BUTTON_PUSH>
				<BUTTON_MINIMIZE_ICON><SIZE>9, 9</SIZE></BUTTON_MINIMIZE_ICON>
				<BUTTON_GROUP_SEPARATOR>{renderer((2, 20), (0, 2, 0, 2))}</BUTTON_GROUP_SEPARATOR>{ribbon_button_tags(chr(9) * 4)}
			</BUTTONS>
			<TextNormal>{colour(text)}</TextNormal>
			<TextHighlighted>{colour(text)}</TextHighlighted>{ribbon_panel_tags(s, chr(9) * 3)}
		</PANEL>{ribbon_tail_tags(s)}
		<BACKSTAGE>
			<PANEL_BACK>{renderer(BACKSTAGE_PANEL_SIZE, (0, 0, 0, 0))}</PANEL_BACK>
			<BUTTON_NORMAL>{renderer((40, 20), (3, 3, 3, 3))}</BUTTON_NORMAL>
			<BUTTON_VIEW>{renderer((40, 20), (1, 1, 1, 1))}</BUTTON_VIEW>
			<BUTTON_VIEW_ICON><SIZE>8, 15</SIZE></BUTTON_VIEW_ICON>
			<BUTTON_LIST_ICON><SIZE>5, 9</SIZE></BUTTON_LIST_ICON>
			<SEPARATOR_HORZ><SIZE>32, 1</SIZE></SEPARATOR_HORZ>
			<SEPARATOR_VERT><SIZE>1, 32</SIZE></SEPARATOR_VERT>
			<BUTTON_PUSH>{renderer((20, 20), (3, 3, 3, 3))}</BUTTON_PUSH>
			<TextNormal>{colour(backstage_text)}</TextNormal>
			<TextActive>{colour((255, 255, 255))}</TextActive>
			<TextDisabled>{colour(dark)}</TextDisabled>
		</BACKSTAGE>
	</RIBBON>
"""


def document_2010(s):
    text = document(s).decode('ascii').replace('\r\n', '\n')
    text = text.replace('<NUMBER>2007</NUMBER>', '<NUMBER>2010</NUMBER>')
    start = text.index('\t<RIBBON>')
    end = text.index('\t</RIBBON>\n') + len('\t</RIBBON>\n')
    text = text[:start] + ribbon_2010(s) + text[end:]
    return text.replace('\n', '\r\n').encode('ascii')


def write_look(root, folder, styles, look, make_document, make_images):
    os.makedirs(root, exist_ok=True)
    script = 'tools/make_office2007_styles.py'
    rc = ['// The Office %s look\'s style documents and images (made by %s).' % (look, script), '']
    for s in styles:
        name = s['file'].upper() + '_IDX_ZIV_OFFICE%s_STYLE' % look
        SHADE['gloss'] = s['gloss']
        with open(os.path.join(root, s['file'] + '.xml'), 'wb') as f:
            f.write(make_document(s))
        rc.append('%s STYLE_XML res/uilib/%s/%s.xml' % (name, folder, s['file']))
        for image, rows in sorted(make_images(s).items()):
            file = s['prefix'] + image + '.png'
            write_png(os.path.join(root, file), rows)
            rc.append('"%s" PNG res/uilib/%s/%s' % (s['prefix'] + image, folder, file))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'uilib', 'visual', 'Office%s.rc' % look)
    with open(path, 'w', newline='\n') as f:
        f.write('\n'.join(rc) + '\n')


def insert_after_line(text, marker, addition):
    """Puts the addition after the first line that holds the marker (nothing when there is none)."""
    at = text.find(marker)
    if at < 0:
        return text
    at = text.index('\n', at) + 1
    return text[:at] + addition + text[at:]


def with_controls(make_document, make_images):
    """A style's document and images with the sections of controls outside the ribbon added."""
    def document_with_controls(s):
        text = make_document(s).decode('ascii').replace('\r\n', '\n')
        tooltip, scroll_bars, slider = controls_document(s)
        text = text.replace('\t</GLOBALS>\n', tooltip + '\t</GLOBALS>\n')
        text = text.replace('\t</BARS>\n', scroll_bars + '\t</BARS>\n')
        text = text.replace('\t</POPUP>\n', '\t</POPUP>\n' + slider)
        ribbon = text.index('\t<RIBBON>')
        head, ribbon_text = text[:ribbon], text[ribbon:]
        ribbon_text = insert_after_line(ribbon_text, '<BUTTON_PUSH>',
                                        '\t\t\t\t<BUTTON_GROUP>%s</BUTTON_GROUP>\n' % renderer((20, 20), (3, 3, 3, 3)))
        status = ribbon_status_slider() + ribbon_status_progress()
        if '\t\t<STATUS>\n' in ribbon_text:
            ribbon_text = insert_after_line(ribbon_text, '\t\t<STATUS>', status)
        else:
            ribbon_text = ribbon_text.replace(
                '\t</RIBBON>\n', '\t\t<STATUS>\n' + status + '\t\t</STATUS>\n\t</RIBBON>\n', 1)
        return (head + ribbon_text).replace('\n', '\r\n').encode('ascii')

    def images_with_controls(s):
        out = make_images(s)
        out.update(control_images(s))
        out.update(progress_images(s))
        return out

    return document_with_controls, images_with_controls


def ribbon_edit_button_tags(s, indent):
    """RIBBON/PANEL/EDIT/BUTTON: the edit button's image where the style has the combo image, and its colours."""
    hot, pressed, face = s['hot'], s['pressed'], s['face']
    lines = ['<BUTTON>']
    if s.get('type') != 11:
        lines.append('\t<IMAGE>%s</IMAGE>' % renderer((15, 20), (2, 2, 2, 2)))
    lines += ['\t<GradientStartHighlighted>%s</GradientStartHighlighted>' % colour(lighter(hot, 0.3)),
              '\t<GradientFinishHighlighted>%s</GradientFinishHighlighted>' % colour(hot),
              '\t<GradientStartDisabled>%s</GradientStartDisabled>' % colour(lighter(face, 0.7)),
              '\t<GradientFinishDisabled>%s</GradientFinishDisabled>' % colour(lighter(face, 0.5)),
              '\t<GradientStartPressed>%s</GradientStartPressed>' % colour(lighter(pressed, 0.3)),
              '\t<GradientFinishPressed>%s</GradientFinishPressed>' % colour(pressed),
              '\t<BtnBorderHighlighted>%s</BtnBorderHighlighted>' % colour(darker(hot, 0.8)),
              '\t<BtnBorderDisabled>%s</BtnBorderDisabled>' % colour(darker(face, 0.8)),
              '</BUTTON>']
    return ''.join(indent + line + '\n' for line in lines)


def calculator_images(s):
    """The calculator's keys: number, extended, user, hot and pressed."""
    light, face, hot, pressed = s['light'], s['face'], s['hot'], s['pressed']
    return {'CALC_BTN': stack(*[state(20, 20, c, darker(s['border'], 0.9), 2) for c in
                                (light, lighter(face, 0.4), mix(light, s['checked'], 0.3), hot, pressed)])}


def with_list_controls(make_document, make_images):
    """A style's document and images with the edit button and calculator keys of the list controls added."""
    def document_with_lists(s):
        text = make_document(s).decode('ascii').replace('\r\n', '\n')
        ribbon = text.index('\t<RIBBON>')
        edit_end = text.index('\t\t\t</EDIT>\n', ribbon)
        text = text[:edit_end] + ribbon_edit_button_tags(s, '\t\t\t\t') + text[edit_end:]
        text = text.replace('\t<CALCULATOR>\n',
                            '\t<CALCULATOR>\n\t\t<BUTTON>%s</BUTTON>\n' % renderer((20, 20), (3, 3, 3, 3)), 1)
        return text.replace('\n', '\r\n').encode('ascii')

    def images_with_lists(s):
        out = make_images(s)
        out.update(calculator_images(s))
        return out

    return document_with_lists, images_with_lists


# The aqua style (type 11) is the older one: it has no quick access box or border, collapsed-panel icon frames, launch
# button face, tab separator or application menu panel, and its document leaves out the elements that would use them.
# Its collapsed panels on the quick access toolbar take the icon frame (BUTTON_DEFAULT_QAT_ICON) instead.
AQUA_ABSENT = ('RB_BRD_QAT', 'RB_BTN_DEF_ICON', 'RB_BTN_DEF_QAT', 'RB_BTN_LAUNCH', 'RB_CAT_TAB_SEP', 'RB_PNL_MAIN',
               'RB_PNL_MAIN_BRD', 'RB_PNL_QAT')
AQUA_ABSENT_TAGS = ('<TAB_SEPARATOR>', '<LAUNCH_BTN>', '<BUTTON_DEFAULT_ICON>', '<BUTTON_DEFAULT_QAT>', '<QAT>')


def outlook_page_colours(s):
    """The page buttons' faces: normal (light in the dark style too, under dark text), highlighted, pressed, pressed
    and highlighted."""
    normal = lighter(s['light'], 0.25) if s['white_text'] else mix(s['light'], s['face'], 0.5)
    return normal, s['hot'], s['checked'], s['pressed']


def outlook_images(s):
    """The navigation pane's page buttons (each a full-width row, framed by the look) and the back of its row of
    small buttons."""
    face, light, dark = s['face'], s['light'], s['dark']
    rows = outlook_page_colours(s)
    return {'OUTLOOK_BTN_PAGE': stack(*[state(20, 26, c, c, kind='caption', sides=(False,) * 4) for c in rows]),
            'OUTLOOK_BAR_BACK': state(20, 30, mix(light, face, 0.3), dark, kind='bar',
                                      sides=(False, True, False, False))}


def with_2007_sets(make_document, make_images):
    """The Office 2007 look's image sets: the collapsed-panel icon frame in every style, no panel border, the
    navigation pane images in all but aqua, and aqua without the images listed above."""
    def document_2007(s):
        text = make_document(s).decode('ascii').replace('\r\n', '\n')
        text = insert_after_line(text, '<BUTTON_DEFAULT_IMAGE>', '\t\t\t\t<BUTTON_DEFAULT_QAT_ICON>%s'
                                 '</BUTTON_DEFAULT_QAT_ICON>\n' % renderer((20, 11), (3, 3, 3, 3)))
        if s['type'] == 11:
            text = ''.join(line for line in text.splitlines(True) if not any(t in line for t in AQUA_ABSENT_TAGS))
            start = text.index('\t\t<MAIN>\n')
            end = text.index('\t\t</MAIN>\n', start)
            main = ''.join(line for line in text[start:end].splitlines(True)
                           if not line.startswith(('\t\t\t<BACK>', '\t\t\t<BORDER>')))
            text = text[:start] + main + text[end:]
        else:
            normal, hot, checked, _ = outlook_page_colours(s)
            texts = ''.join('\t\t\t<%s>%s</%s>\n' % (tag, colour(readable_on(s['text'], back)), tag)
                            for tag, back in (('TextNormal', normal), ('TextHighlighted', hot),
                                              ('TextPressed', checked)))
            text = text.replace('\t\t</CAPTION>\n\t</OUTLOOK>\n', '\t\t</CAPTION>\n'
                                '\t\t<PAGEBUTTON>\n\t\t\t<BACK>%s</BACK>\n%s\t\t</PAGEBUTTON>\n'
                                '\t\t<BAR>\n\t\t\t<BACK>%s</BACK>\n\t\t</BAR>\n\t</OUTLOOK>\n'
                                % (renderer((20, 26), (0, 4, 0, 4)), texts, renderer((20, 30), (0, 4, 0, 4))), 1)
        return text.replace('\n', '\r\n').encode('ascii')

    def images_2007(s):
        out = make_images(s)
        light, face, dark = s['light'], s['face'], s['dark']
        out['RB_BTN_DEF_QAT_ICON'] = state(20, 11, mix(light, face, 0.3), dark, 2, kind='panel',
                                           inner=lighter(light, 0.6))
        # No 2007 style frames a collapsed panel's popup with an image of its own.
        del out['RB_BRD_PNL']
        if s['type'] == 11:
            for name in AQUA_ABSENT:
                del out[name]
        else:
            out.update(outlook_images(s))
        return out

    return document_2007, images_2007


def main():
    write_look(ROOT, 'office2007', STYLES, '2007',
               *with_2007_sets(*with_list_controls(*with_controls(document, images))))
    write_look(ROOT_2010, 'office2010', STYLES_2010, '2010',
               *with_list_controls(*with_controls(document_2010, images_2010)))


if __name__ == '__main__':
    main()
