#!/usr/bin/env python3
# Writes the Office 2007 look's four colour styles into res/uilib/office2007: one style document per style
# (8-bit text, CR LF, tab indented) and the PNG images it names, each prefixed with the style's ID_PREFIX.
# Images hold their states stacked one below the other; interiors are flat so that each state has one colour.
import os
import struct
import zlib

from make_uilib_glyphs import png_chunk

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'uilib', 'office2007')

# name, prefix, type, caption (active, inactive), caption text (title, document), bar face, bar dark, text,
# highlight (hot, pressed, checked), border, menu light, status bar (active, inactive).
STYLES = [
    dict(file='blue', name='Luna (blue)', prefix='2007_2_', type=20,
         cap=((191, 219, 255), (227, 235, 246)), cap_text=((62, 106, 170), (105, 112, 121)),
         face=(191, 219, 255), dark=(101, 147, 207), light=(227, 239, 255), text=(21, 66, 139),
         hot=(255, 231, 162), pressed=(251, 140, 60), checked=(255, 189, 105), border=(101, 147, 207),
         menu=(250, 250, 250), status=((86, 125, 176), (139, 160, 188)), white_text=False),
    dict(file='black', name='Obsidian (black)', prefix='2007_3_', type=20,
         cap=((83, 83, 83), (120, 120, 120)), cap_text=((255, 255, 255), (200, 200, 200)),
         face=(83, 83, 83), dark=(47, 47, 47), light=(135, 135, 135), text=(255, 255, 255),
         hot=(255, 231, 162), pressed=(251, 140, 60), checked=(255, 189, 105), border=(35, 35, 35),
         menu=(250, 250, 250), status=((40, 40, 40), (90, 90, 90)), white_text=True),
    dict(file='aqua', name='Aqua', prefix='2007_1_', type=11,
         cap=((170, 215, 215), (210, 232, 232)), cap_text=((30, 80, 90), (100, 120, 120)),
         face=(188, 226, 226), dark=(90, 160, 165), light=(230, 245, 245), text=(20, 70, 80),
         hot=(255, 236, 181), pressed=(242, 149, 84), checked=(255, 196, 120), border=(90, 160, 165),
         menu=(248, 252, 252), status=((70, 140, 145), (140, 180, 182)), white_text=False),
    dict(file='silver', name='Silver', prefix='2007_4_', type=20,
         cap=((208, 212, 221), (230, 232, 236)), cap_text=((53, 110, 176), (124, 124, 124)),
         face=(208, 212, 221), dark=(145, 153, 164), light=(238, 240, 243), text=(76, 83, 92),
         hot=(255, 231, 162), pressed=(251, 140, 60), checked=(255, 189, 105), border=(145, 153, 164),
         menu=(250, 250, 250), status=((120, 128, 140), (170, 175, 183)), white_text=False),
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


def state(w, h, fill, edge, corner=0, inner=None, opaque_inside=True):
    # One state: a one-pixel edge (corners cut by `corner` pixels of transparency), an optional inner line, fill.
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            dx = min(x, w - 1 - x)
            dy = min(y, h - 1 - y)
            if corner and dx + dy < corner - 1:
                row.append((0, 0, 0, 0))
            elif dx == 0 or dy == 0 or (corner and dx + dy == corner - 1):
                row.append(edge + (255,))
            elif inner is not None and (dx == 1 or dy == 1):
                row.append(inner + (255,))
            elif opaque_inside:
                row.append(fill + (255,))
            else:
                row.append((0, 0, 0, 0))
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
    # A caption glyph on transparency: close (x), restore, maximise, minimise, help (?).
    n = size
    on = set()
    m = 1
    if kind == 'CLOSE':
        for i in range(m, n - m):
            on |= {(i, i), (n - 1 - i, i)}
    elif kind == 'MAXIMIZE':
        for i in range(m, n - m):
            on |= {(i, m), (i, m + 1), (i, n - 1 - m), (m, i), (n - 1 - m, i)}
    elif kind == 'RESTORE':
        a, b = m + 2, n - 1 - m
        for i in range(a, b + 1):
            on |= {(i - 2, a), (i - 2, b), (i, a - 2)}
        for i in range(a, b + 1):
            on |= {(a - 2, i), (b - 2, i), (b, i - 2)}
    elif kind == 'MINIMIZE':
        for i in range(m, n - m):
            on |= {(i, n - 2 - m), (i, n - 1 - m)}
    else:
        c = n // 2
        for i in range(m, n - 3):
            on.add((c, i))
        on.add((c, n - 2))
    return [[colour + (255,) if (x, y) in on else (0, 0, 0, 0) for x in range(n)] for y in range(n)]


def images(s):
    out = {}
    face, dark, light, border = s['face'], s['dark'], s['light'], s['border']
    cap_a, cap_i = s['cap']
    # Caption: active, inactive, border-only active and inactive, dialog border-only active and inactive.
    out['MAINBRD_CAPTION'] = stack(*[state(16, 30, c, e) for c, e in
                                     ((cap_a, border), (cap_i, lighter(border)), (cap_a, border),
                                      (cap_i, lighter(border)), (cap_a, border), (cap_i, lighter(border)))])
    out['MAINBRD'] = stack(state(12, 12, face, border, inner=light), state(12, 12, lighter(face), lighter(border),
                                                                            inner=light))
    out['MDICHILDBRD'] = stack(state(12, 12, face, dark, inner=face), state(12, 12, lighter(face), lighter(dark),
                                                                             inner=face))
    for suffix, size in (('', 10), ('_S', 7)):
        text = s['cap_text'][0]
        rows = [text, s['text'], darker(s['text'], 0.6), lighter(text, 0.5), text]
        for kind in ('CLOSE', 'RESTORE', 'MAXIMIZE', 'MINIMIZE', 'HELP'):
            out['SYS_BTN_' + kind + suffix] = stack(*[glyph(kind, size, c) for c in rows])
    out['SYS_BTN_BACK'] = stack(state(20, 20, s['hot'], darker(s['hot'], 0.85), 2),
                                state(20, 20, s['pressed'], darker(s['pressed'], 0.85), 2))
    out['SYS_BTN_BACK_S'] = stack(state(16, 16, s['hot'], darker(s['hot'], 0.85), 2),
                                  state(16, 16, s['pressed'], darker(s['pressed'], 0.85), 2))
    # Tool bar buttons: checked disabled, hot, pressed, checked pressed, checked hot.
    tb = (lighter(s['checked'], 0.6), s['hot'], s['pressed'], darker(s['pressed'], 0.9), s['checked'])
    out['TB_BTN'] = stack(*[state(22, 22, c, darker(c, 0.8), 2) for c in tb])
    out['MB_BTN'] = stack(state(22, 22, s['hot'], darker(s['hot'], 0.8), 2),
                          state(22, 22, s['menu'], border, 2))
    out['MENU_BTN'] = state(22, 22, s['hot'], darker(s['hot'], 0.8), 2)
    out['MENU_BTN_DISABLED'] = state(22, 22, lighter(s['face'], 0.6), s['face'], 2)
    out['MENU_ITEM_BACK'] = stack(state(22, 22, s['checked'], darker(s['checked'], 0.8), 2),
                                  state(22, 22, lighter(s['checked'], 0.6), s['face'], 2))
    mark = darker(s['text'], 0.8)
    check = [[(mark + (255,)) if (3 <= x <= 12 and (y == 12 - abs(x - 6) or y == 11 - abs(x - 6)) and x >= 4)
              else (0, 0, 0, 0) for x in range(16)] for y in range(16)]
    grey = [[(p[0:3] and lighter(mark, 0.6)) + (255,) if p[3] else p for p in row] for row in check]
    out['MENU_ITEM_MARKER_C'] = stack(check, grey)
    dot = [[(mark + (255,)) if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 9 else (0, 0, 0, 0) for x in range(16)]
           for y in range(16)]
    grey_dot = [[lighter(mark, 0.6) + (255,) if p[3] else p for p in row] for row in dot]
    out['MENU_ITEM_MARKER_R'] = stack(dot, grey_dot)
    pin = [[(mark + (255,)) if 5 <= x <= 10 and 3 <= y <= 12 else (0, 0, 0, 0) for x in range(16)]
           for y in range(16)]
    pinned = [[(mark + (255,)) if 3 <= x <= 12 and 5 <= y <= 10 else (0, 0, 0, 0) for x in range(16)]
              for y in range(16)]
    out['MENU_ITEM_PIN'] = side_by_side(pin, pinned)
    if s['type'] != 11:
        out['MENU_BTN_V_SEPARATOR'] = state(2, 22, darker(s['hot'], 0.8), darker(s['hot'], 0.8))
        out['COMBOBOX_BTN'] = stack(*[state(15, 20, c, darker(c, 0.8)) for c in
                                      (light, s['hot'], s['pressed'], s['face'], s['checked'], light)])
    out['MENU_BTN_SCROLL_T'] = stack(state(20, 10, s['menu'], border), state(20, 10, s['hot'], border))
    out['POPMENU_BRD'] = state(10, 10, s['menu'], darker(border, 0.9), inner=s['menu'])
    out['POPMENU_RSB'] = state(10, 10, face, border)
    for kind in ('HV', 'HVT', 'V'):
        out['POPMENU_RSB_ICON_' + kind] = [[dark + (255,) if (x + y) % 3 == 0 else (0, 0, 0, 0) for x in range(8)]
                                           for y in range(8)]
    out['GRIPPER'] = [[dark + (255,) if 1 <= x <= 2 and 1 <= y <= 2 else
                       (light + (255,) if 2 <= x <= 3 and 2 <= y <= 3 else (0, 0, 0, 0))
                       for x in range(4)] for y in range(4)]
    out['TEAR'] = [[dark + (255,) if x % 4 < 2 and y in (1, 2) else (0, 0, 0, 0) for x in range(16)]
                   for y in range(4)]
    st_a, st_i = s['status']
    out['SB_BACK'] = stack(state(16, 22, st_a, darker(st_a, 0.8), inner=lighter(st_a, 0.2)),
                           state(16, 22, st_i, darker(st_i, 0.8), inner=lighter(st_i, 0.2)))
    ext_a, ext_i = darker(st_a, 0.85), darker(st_i, 0.85)
    out['SB_BACK_EXT'] = stack(state(16, 22, ext_a, darker(ext_a, 0.8)), state(16, 22, ext_i, darker(ext_i, 0.8)))
    out['SB_PANEBRD'] = [[darker(st_a, 0.7) + (255,), lighter(st_a, 0.4) + (255,)] for _ in range(22)]
    out['SB_SIZEBOX'] = [[lighter(st_a, 0.6) + (255,) if x + y >= 11 and (x + y) % 4 == 0 else (0, 0, 0, 0)
                          for x in range(12)] for y in range(12)]
    # Tabs: 3D normal, hot, (unused), active, active hot; flat normal, inactive, active or hot.
    out['TAB_3D'] = stack(*[state(20, 20, c, border, 2) for c in
                            (face, lighter(s['hot'], 0.5), face, s['menu'], lighter(s['hot'], 0.2))])
    out['TAB_FLAT'] = stack(state(20, 20, light, border), state(20, 20, face, border), state(20, 20, s['menu'],
                                                                                             border))
    out['TAB_DOT_E'] = state(8, 8, dark, dark, 3)
    out['TAB_DOT_R'] = state(8, 8, dark, dark)
    # Hot, pressed, checked, checked and hot.
    out['RB_BTN_NORMAL_S'] = stack(*[state(22, 22, c, darker(c, 0.8), 2) for c in
                                     (s['hot'], s['pressed'], s['checked'], lighter(s['checked'], 0.3))])
    out['RB_BTN_PUSH'] = stack(*[state(20, 20, c, darker(c, 0.8), 2) for c in
                                 (light, s['hot'], s['pressed'], s['checked'], s['checked'], light, s['face'])])
    # Unchecked, checked and indeterminate rows of normal, hot, pressed and disabled boxes.
    box = [state(13, 13, c, border) for c in (s['menu'], s['hot'], s['pressed'], face)]
    tick = darker(s['text'], 0.8)
    checked_box = [[[tick + (255,) if 3 <= x <= 9 and 3 <= y <= 9 and (x == y or x + y == 12) else p
                     for x, p in enumerate(row)] for y, row in enumerate(b)] for b in box]
    mixed_box = [[[tick + (255,) if 4 <= x <= 8 and 4 <= y <= 8 else p for x, p in enumerate(row)]
                  for y, row in enumerate(b)] for b in box]
    out['RB_BTN_CHECK'] = stack(*(box + checked_box + mixed_box))
    out['RB_PNL_SEPARATOR'] = [[dark + (255,), light + (255,)] for _ in range(60)]
    out['TASKPANE_SCROLL_BTN'] = stack(state(16, 10, face, border), state(16, 10, s['hot'], border))
    out.update(ribbon_images(s))
    return out


# The seven context colours (red, orange, yellow, green, blue, indigo, violet) and their image prefixes.
CONTEXTS = (('R', (232, 120, 120)), ('O', (240, 160, 90)), ('Y', (230, 200, 80)), ('G', (120, 190, 110)),
            ('B', (110, 160, 225)), ('I', (120, 120, 200)), ('V', (180, 120, 200)))


def clear(w, h):
    return [[(0, 0, 0, 0)] * w for _ in range(h)]


def tab_states(face, border, hot, menu):
    # Plain (transparent), hot, hot and focused, active, active and hot, unused.
    return stack(clear(20, 22), state(20, 22, lighter(hot, 0.5), border, 2), state(20, 22, hot, border, 2),
                 state(20, 22, menu, border, 2), state(20, 22, lighter(hot, 0.2), border, 2),
                 state(20, 22, face, border, 2))


def ribbon_images(s):
    # The ribbon's images: every state interior in one colour so that each state has its own.
    face, dark, light, border = s['face'], s['dark'], s['light'], s['border']
    hot, pressed, checked, menu = s['hot'], s['pressed'], s['checked'], s['menu']
    out = {}
    out['RB_CAT_BACK'] = state(20, 90, lighter(light, 0.3), border, 2, inner=lighter(light, 0.6))
    out['RB_CAT_TAB'] = tab_states(face, border, hot, menu)
    out['RB_CAT_TAB_SEP'] = [[dark + (255,)] for _ in range(20)]
    for side in ('L', 'R'):
        out['RB_BTN_PAGE_' + side] = stack(*[state(12, 22, c, border, 2) for c in (light, hot, pressed)])
    out['RB_PNL_BACK_T'] = stack(state(20, 60, lighter(light, 0.4), dark, 2),
                                 state(20, 60, lighter(light, 0.7), dark, 2))
    out['RB_PNL_BACK_B'] = stack(state(20, 17, face, dark, 2), state(20, 17, lighter(face, 0.3), dark, 2))
    out['RB_BTN_LAUNCH'] = stack(clear(14, 14), state(14, 14, hot, darker(hot, 0.8)),
                                 state(14, 14, pressed, darker(pressed, 0.8)), clear(14, 14))
    arrow = [[(x == y or (y == 9 and x >= 5) or (x == 9 and y >= 5)) and 3 <= x <= 9 and 3 <= y <= 9
              for x in range(14)] for y in range(14)]
    out['RB_BTN_LAUNCH_ICON'] = side_by_side(*[[[c + (255,) if on else (0, 0, 0, 0) for on in row] for row in arrow]
                                               for c in (s['text'], s['text'], darker(s['text']), (141, 141, 141))])
    out['RB_PNL_QAT'] = state(20, 26, lighter(face, 0.2), border, 3)
    # Grouped buttons: normal, hot, pressed, checked.
    group = (lighter(light, 0.5), hot, pressed, checked)
    for place in ('F', 'M', 'L', 'S'):
        out['RB_BTN_GRP_' + place] = stack(*[state(22, 22, c, border, 2 if place != 'M' else 0) for c in group])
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
        out['RB_BTN_MENU_%s_C' % kind] = stack(*[state(size_c[0], size_c[1], c, darker(c, 0.8), 2)
                                                for c in menu_parts])
        out['RB_BTN_MENU_%s_M' % kind] = stack(*[state(size_m[0], size_m[1], c, darker(c, 0.8), 2)
                                                for c in menu_parts])
    out['RB_BTN_NORMAL_B'] = stack(*[state(40, 66, c, darker(c, 0.8), 2) for c in
                                     (hot, pressed, checked, lighter(checked, 0.3))])
    # Collapsed panel button: normal, hot, pressed (focused), checked.
    out['RB_BTN_DEF'] = stack(*[state(40, 86, c, dark, 2) for c in (lighter(light, 0.4), hot, pressed, checked)])
    out['RB_BTN_DEF_ICON'] = state(40, 40, light, dark, 2, inner=lighter(light, 0.6))
    triangle = [[abs(x - 3) <= 3 - y for x in range(7)] for y in range(4)]
    out['RB_BTN_DEF_IMAGE'] = side_by_side(*[[[c + (255,) if on else (0, 0, 0, 0) for on in row] for row in triangle]
                                             for c in (s['text'], (141, 141, 141))])
    out['RB_BTN_DEF_QAT'] = stack(*[state(22, 22, c, border, 2) for c in (lighter(light, 0.4), hot, pressed)])
    out['RB_BTN_RADIO'] = stack(*[state(13, 13, c, border, 4) for c in
                                  (menu, hot, pressed, face, checked, lighter(checked, 0.4), darker(checked),
                                   lighter(face, 0.5))])
    for place in ('T', 'M', 'B'):
        out['RB_BTN_PALETTE_' + place] = stack(*[state(14, 20, c, border) for c in (light, hot, pressed, face)])
    out['RB_CTX_PNL_BACK_T'] = stack(state(20, 60, lighter(hot, 0.7), dark, 2), state(20, 60, lighter(hot, 0.8),
                                                                                       dark, 2))
    out['RB_CTX_PNL_BACK_B'] = stack(state(20, 17, lighter(hot, 0.4), dark, 2), state(20, 17, lighter(hot, 0.5),
                                                                                       dark, 2))
    out['RB_CTX_SEPARATOR'] = [[dark + (255,), lighter(light, 0.5) + (255,)] for _ in range(20)]
    for letter, base in CONTEXTS:
        prefix = 'RB_CTX_%s_' % letter
        out[prefix + 'CAT_BACK'] = state(20, 90, lighter(base, 0.8), darker(base), 2)
        out[prefix + 'CAT_TAB'] = tab_states(lighter(base, 0.5), darker(base), lighter(base, 0.3), lighter(base, 0.85))
        out[prefix + 'CAT_CAPTION'] = state(20, 20, lighter(base, 0.4), darker(base))
        out[prefix + 'BTN_DEF'] = stack(*[state(40, 86, c, darker(base), 2) for c in
                                          (lighter(base, 0.7), lighter(base, 0.5), base, lighter(base, 0.3))])
    out['RB_BTN_MAIN'] = stack(*[state(40, 40, c, darker(c, 0.7), 12) for c in
                                 (mix(border, (255, 255, 255), 0.3), hot, pressed)])
    out['RB_PNL_MAIN'] = state(20, 20, face, border, 2, inner=light)
    out['RB_PNL_MAIN_BRD'] = state(20, 20, face, darker(border), 0, inner=light, opaque_inside=False)
    out['RB_BTN_PNL_MAIN'] = stack(state(22, 22, lighter(light, 0.5), border, 2), state(22, 22, hot, border, 2))
    cap_a, cap_i = s['cap']
    out['RB_CAPTION_QA'] = stack(state(20, 26, lighter(cap_a, 0.4), darker(cap_a), 4),
                                 state(20, 26, lighter(cap_i, 0.4), darker(cap_i), 4))
    out['RB_CAPTION_QA_GLASS'] = stack(state(20, 26, lighter(cap_a, 0.6), darker(cap_a), 4),
                                       state(20, 26, lighter(cap_i, 0.6), darker(cap_i), 4))
    st_a = s['status'][0]
    out['RB_BTN_STATUS_PANE'] = stack(state(16, 22, lighter(st_a, 0.3), darker(st_a, 0.8)),
                                      state(16, 22, darker(st_a, 0.85), darker(st_a, 0.6)))
    out['RB_BRD_QAT'] = state(10, 10, lighter(face, 0.3), border, inner=light)
    out['RB_BRD_FLOATY'] = state(10, 10, light, border, inner=lighter(light, 0.5))
    out['RB_BRD_PNL'] = state(10, 10, lighter(light, 0.3), border)
    out['RB_KEYTIP_BACK'] = state(16, 16, (255, 255, 230), (118, 118, 118), 2, inner=(240, 240, 240))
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
              f"<BUTTON_RADIO>{renderer((13, 13), (4, 4, 4, 4))}</BUTTON_RADIO>",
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


def ribbon_tail_tags(s):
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
		<MAIN_BUTTON>{renderer((40, 40), (12, 12, 12, 12))}</MAIN_BUTTON>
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
            out['SB_%s_BACK_%d' % (d, n)] = stack(state(w, h, base, base), state(w, h, darker(base, 0.85),
                                                                                  darker(base, 0.85)))
            out['SB_%s_ITEM_%d' % (d, n)] = stack(*[state(w, h, darker(c, tone), darker(c, 0.8 * tone), 2) for c in
                                                    (light, lighter(hot, 0.5), hot, pressed)])
            out['SB_%s_THUMB_BACK_%d' % (d, n)] = stack(*[state(w, h, darker(c, tone), darker(c, 0.75), 2) for c in
                                                          (lighter(dark, 0.4), hot, pressed)])
            grip = [darker(c, 0.6 * tone) for c in (dark, hot, pressed)]
            out['SB_%s_THUMB_ICON_%d' % (d, n)] = stack(*[state(8, 8, c, c) for c in grip])
    # Slider thumbs: normal, hot, pressed, disabled; below, both sides, top, right, vertical, left.
    thumbs = (light, hot, pressed, lighter(face, 0.6))
    # Each shape in its own shade.
    for k, (kind, (w, h)) in enumerate((('B', (11, 20)), ('H', (11, 20)), ('T', (11, 20)), ('R', (20, 11)),
                                        ('V', (20, 11)), ('L', (20, 11)))):
        out['SLIDER_THUMB_' + kind] = stack(*[state(w, h, mix(c, border, 0.06 * k), border, 2) for c in thumbs])
    out['RB_BTN_GRP'] = state(20, 20, light, border, 2, opaque_inside=False)
    # Push buttons: normal, hot, pressed, checked, checked hot, default, disabled.
    out['RB_BTN_PUSH'] = stack(*[state(20, 20, c, darker(c, 0.8), 2) for c in
                                 (light, hot, pressed, s['checked'], mix(s['checked'], hot, 0.5),
                                  lighter(border, 0.7), face)])
    # The ribbon status bar's zoom slider: thumbs and step buttons, normal, hot, pressed, disabled.
    for k, (kind, (w, h)) in enumerate((('', (9, 15)), ('_H', (9, 15)), ('_T', (9, 15)), ('_R', (15, 9)),
                                        ('_V', (15, 9)), ('_L', (15, 9)))):
        out['RB_SLIDER_THUMB' + kind] = stack(*[state(w, h, mix(c, border, 0.06 * k), darker(border, 0.8), 1)
                                                for c in thumbs])
    for kind in ('PLUS', 'MINUS'):
        steps = [state(13, 13, c, darker(border, 0.8), 3) for c in thumbs]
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
    return {'RB_PROGRESS_BACK': state(12, 10, light, border, 2),
            'RB_PROGRESS_NORMAL': state(12, 6, checked, checked),
            'RB_PROGRESS_NORMAL_EXT': state(4, 6, lighter(checked, 0.6), lighter(checked, 0.6)),
            'RB_PROGRESS_INFINITY': stack(*[state(12, 6, c, c) for c in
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
			</SPECIAL>"""


def document(s):
    face, dark, light, text, border = s['face'], s['dark'], s['light'], s['text'], s['border']
    (cap_a, cap_i), (title, inactive_title) = s['cap'], s['cap_text']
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
		<ActiveCaption>{colour(cap_a)}</ActiveCaption>
		<CaptionText>{colour(title)}</CaptionText>
		<InactiveCaption>{colour(cap_i)}</InactiveCaption>
		<InactiveCaptionText>{colour(inactive_title)}</InactiveCaptionText>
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
			<ELLIPSE>{renderer((8, 8), (3, 3, 3, 3))}</ELLIPSE>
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
				<BUTTON_CHECK>{renderer((13, 13), (2, 2, 2, 2))}</BUTTON_CHECK>{ribbon_button_tags(chr(9) * 4)}
			</BUTTONS>
			<TextNormal>{colour(text)}</TextNormal>{ribbon_panel_tags(s, chr(9) * 3)}
		</PANEL>{ribbon_tail_tags(s)}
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
         menu=(252, 252, 252), status=((207, 221, 238), (223, 232, 243)), white_text=False),
    dict(file='silver', name='Office 2010 Silver', prefix='2010_2_', type=30,
         cap=((233, 237, 241), (243, 245, 247)), cap_text=((59, 59, 59), (120, 120, 120)),
         face=(233, 237, 241), dark=(164, 170, 178), light=(250, 250, 250), text=(59, 59, 59),
         hot=(253, 228, 154), pressed=(248, 183, 84), checked=(252, 212, 117), border=(164, 170, 178),
         menu=(252, 252, 252), status=((233, 237, 241), (243, 245, 247)), white_text=False),
    dict(file='black', name='Office 2010 Black', prefix='2010_3_', type=30,
         cap=((105, 105, 105), (140, 140, 140)), cap_text=((255, 255, 255), (210, 210, 210)),
         face=(105, 105, 105), dark=(60, 60, 60), light=(150, 150, 150), text=(255, 255, 255),
         hot=(253, 228, 154), pressed=(248, 183, 84), checked=(252, 212, 117), border=(45, 45, 45),
         menu=(252, 252, 252), status=((80, 80, 80), (120, 120, 120)), white_text=True),
]


def images_2010(s):
    out = images(s)
    face, dark, light, border, text = s['face'], s['dark'], s['light'], s['border'], s['text']
    out['RB_CAT_TAB_FRAME'] = state(16, 4, light, border)
    out['RB_PNL_BACK'] = state(20, 60, light, dark, 2, inner=lighter(light, 0.5))
    # Tabs: hot, active, active while key tips show.
    out['RB_CAT_TAB'] = stack(state(20, 22, lighter(s['hot'], 0.5), border, 2),
                              state(20, 22, lighter(face, 0.3), border, 2),
                              state(20, 22, lighter(face, 0.5), darker(border), 2))
    out['RB_BTN_GRP_SEPARATOR'] = [[dark + (255,), lighter(light, 0.5) + (255,)] for _ in range(20)]
    # Minimise (a chevron up) and restore (down) glyphs side by side.
    up = [[text + (255,) if y == 6 - abs(x - 4) + 1 and 2 <= y <= 6 else (0, 0, 0, 0) for x in range(9)]
          for y in range(9)]
    down = [[text + (255,) if y == abs(x - 4) + 2 and 2 <= y <= 6 else (0, 0, 0, 0) for x in range(9)]
            for y in range(9)]
    out['RB_BTN_MINIMIZE_ICON'] = side_by_side(up, down)
    out['RB_BS_PNL_BACK'] = state(20, 20, lighter(face, 0.6), lighter(face, 0.6))
    # Backstage command and page buttons: hot, pressed, focused disabled; in the recolour base's shades.
    base = RECOLOR_BASE
    states = (lighter(base, 0.3), darker(base, 0.8), lighter(base, 0.6))
    out['RB_BS_BTN_NORMAL'] = stack(*[state(40, 20, c, darker(c, 0.8), 2) for c in states])
    out['RB_BS_BTN_VIEW'] = stack(*[state(40, 20, c, darker(c, 0.8)) for c in states])
    out['RB_BS_BTN_VIEW_ICON'] = [[(255, 255, 255, 255) if abs(y - 7) <= 7 - x else (0, 0, 0, 0) for x in range(8)]
                                  for y in range(15)]
    out['RB_BS_BTN_LIST_ICON'] = [[base + (255,) if abs(y - 4) <= x else (0, 0, 0, 0) for x in range(5)]
                                  for y in range(9)]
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
				<BUTTON_CHECK>{renderer((13, 13), (2, 2, 2, 2))}</BUTTON_CHECK>
				<BUTTON_PUSH>{renderer((20, 20), (3, 3, 3, 3))}</BUTTON_PUSH>
				<BUTTON_MINIMIZE_ICON><SIZE>9, 9</SIZE></BUTTON_MINIMIZE_ICON>
				<BUTTON_GROUP_SEPARATOR>{renderer((2, 20), (0, 2, 0, 2))}</BUTTON_GROUP_SEPARATOR>{ribbon_button_tags(chr(9) * 4)}
			</BUTTONS>
			<TextNormal>{colour(text)}</TextNormal>
			<TextHighlighted>{colour(text)}</TextHighlighted>{ribbon_panel_tags(s, chr(9) * 3)}
		</PANEL>{ribbon_tail_tags(s)}
		<BACKSTAGE>
			<PANEL_BACK>{renderer((20, 20), (0, 0, 0, 0))}</PANEL_BACK>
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


def main():
    write_look(ROOT, 'office2007', STYLES, '2007', *with_list_controls(*with_controls(document, images)))
    write_look(ROOT_2010, 'office2010', STYLES_2010, '2010',
               *with_list_controls(*with_controls(document_2010, images_2010)))


if __name__ == '__main__':
    main()
