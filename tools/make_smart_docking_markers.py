#!/usr/bin/env python3
# Writes the smart-docking marker pictures into res/uilib/markers: for each of the four built-in styles the left,
# right, top, bottom and centre pictures (style 2 also lit ones) and, for styles 2 to 4, the central base picture.
# Style 1 is 24-bit on the magenta key, styles 2 and 3 are 32-bit bitmaps with premultiplied alpha, style 4 PNGs.
import os
import struct
import zlib

KEY = (255, 0, 255)
FILL = (250, 250, 250)
LIT_FILL = (222, 232, 250)
FRAME = (99, 104, 113)
PANE = (96, 128, 188)
ARROW = (40, 72, 148)
WHITE = (255, 255, 255)

# Picture sizes per style and column (left, right, top, bottom, centre).
SIZES = {
    1: [(31, 29), (31, 29), (29, 31), (29, 31), (25, 26)],
    2: [(36, 35), (36, 35), (35, 36), (35, 36), (31, 30)],
    3: [(38, 38)] * 5,
    4: [(38, 38)] * 5,
}
BASE_SIZES = {2: (77, 75), 3: (112, 112), 4: (112, 112)}
BASE_COLOURS = {2: ((228, 228, 228), (181, 181, 181)), 3: (WHITE, (181, 181, 181)), 4: (WHITE, (181, 181, 181))}
COLUMNS = ['left', 'right', 'top', 'bottom', 'centre']


def fill(pixels, left, top, right, bottom, colour):
    for y in range(max(top, 0), min(bottom, len(pixels))):
        for x in range(max(left, 0), min(right, len(pixels[0]))):
            pixels[y][x] = colour


def arrow(pixels, column, tip, length):
    """A triangle pointing to the side, its tip at the point."""
    tx, ty = tip
    for d in range(length + 1):
        for s in range(-d, d + 1):
            if column == 0:
                x, y = tx + d, ty + s
            elif column == 1:
                x, y = tx - d, ty + s
            elif column == 2:
                x, y = tx + s, ty + d
            else:
                x, y = tx + s, ty - d
            pixels[y][x] = ARROW


def picture(style, column, lit):
    """A light box with a pane strip on its side and an arrow towards it; the centre shows a page with a tab."""
    w, h = SIZES[style][column]
    pixels = [[LIT_FILL if lit else FILL for _ in range(w)] for _ in range(h)]
    if style != 1:
        for x in range(w):
            pixels[0][x] = pixels[h - 1][x] = FRAME
        for y in range(h):
            pixels[y][0] = pixels[y][w - 1] = FRAME
    left, top, right, bottom = 4, 4, w - 4, h - 4
    if column == 4:
        fill(pixels, left + 2, top + 2, right - 2, bottom - 2, PANE)
        page = (left + 3, top + 6, right - 3, bottom - 3)
        fill(pixels, *page, WHITE)
        fill(pixels, page[0], page[1] - 3, page[0] + (page[2] - page[0]) // 2, page[1], WHITE)
        return pixels
    strip = 5
    pane = [left, top, right, bottom]
    if column == 0:
        pane[2] = left + strip
    elif column == 1:
        pane[0] = right - strip
    elif column == 2:
        pane[3] = top + strip
    else:
        pane[1] = bottom - strip
    fill(pixels, *pane, PANE)
    tip = [(left + right) // 2, (top + bottom) // 2]
    if column == 0:
        tip[0] = pane[2] + 2
    elif column == 1:
        tip[0] = pane[0] - 3
    elif column == 2:
        tip[1] = pane[3] + 2
    else:
        tip[1] = pane[1] - 3
    arrow(pixels, column, tip, 5)
    return pixels


def base(style):
    """A rounded square: its corners outside the rounding are left transparent (None)."""
    w, h = BASE_SIZES[style]
    inside, border = BASE_COLOURS[style]
    radius = 8
    pixels = [[inside for _ in range(w)] for _ in range(h)]

    def distance(x, y):
        cx = radius if x < radius else (w - 1 - radius if x > w - 1 - radius else x)
        cy = radius if y < radius else (h - 1 - radius if y > h - 1 - radius else y)
        return ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5

    for y in range(h):
        for x in range(w):
            d = distance(x, y)
            if d > radius + 0.5:
                pixels[y][x] = None
            elif d > radius - 0.5 or x in (0, w - 1) or y in (0, h - 1):
                pixels[y][x] = border
    return pixels


def write_bmp24(path, pixels):
    """Transparent pixels take the magenta key."""
    h, w = len(pixels), len(pixels[0])
    stride = (w * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for px in row:
            r, g, b = px or KEY
            line += bytes((b, g, r))
        body += line + bytes(stride - len(line))
    header = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', 14 + len(header) + len(body), 0, 0, 14 + len(header)))
        f.write(header + body)


def write_bmp32(path, pixels):
    """Premultiplied alpha: opaque pixels as they are, transparent ones all zero."""
    h, w = len(pixels), len(pixels[0])
    body = bytearray()
    for row in reversed(pixels):
        for px in row:
            body += bytes((px[2], px[1], px[0], 255)) if px else bytes(4)
    header = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 32, 0, len(body), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', 14 + len(header) + len(body), 0, 0, 14 + len(header)))
        f.write(header + body)


def write_png(path, pixels):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for px in row:
            raw += bytes(px + (255,)) if px else bytes(4)
    data = b'\x89PNG\r\n\x1a\n'
    data += chunk(b'IHDR', struct.pack('>IIBBBBB', len(pixels[0]), len(pixels), 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    data += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'uilib', 'markers')
    os.makedirs(out, exist_ok=True)
    for style in (1, 2, 3, 4):
        writer, ext = {1: (write_bmp24, 'bmp'), 4: (write_png, 'png')}.get(style, (write_bmp32, 'bmp'))
        for column, name in enumerate(COLUMNS):
            writer(os.path.join(out, 'style%d_%s.%s' % (style, name, ext)), picture(style, column, False))
            if style == 2:
                writer(os.path.join(out, 'style%d_%s_lit.%s' % (style, name, ext)), picture(style, column, True))
        if style in BASE_SIZES:
            writer(os.path.join(out, 'style%d_base.%s' % (style, ext)), base(style))


if __name__ == '__main__':
    main()
