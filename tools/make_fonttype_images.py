#!/usr/bin/env python3
# Writes the font combo's font-technology marks (five 16 x 15 images in one strip) into res/uilib:
# fonttypes.bmp (24-bit, white ground) and fonttypes.png (RGBA, transparent ground).
# Order: printer, TrueType, PostScript OpenType, TrueType OpenType, Type 1.
import os
import struct
import zlib

W, H, COUNT = 16, 15, 5
BLACK = (0, 0, 0)
GREY = (128, 128, 128)
PRINTER = (64, 64, 64)
TT = (0, 0, 170)
PS_OT = (170, 0, 0)
TT_OT = (0, 128, 0)
TYPE1 = (160, 80, 0)


def blank():
    return [[None] * W for _ in range(H)]


def rect(p, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            p[y][x] = colour


def letter_t(p, x, y, colour):
    rect(p, x, y, x + 6, y + 1, colour)
    rect(p, x + 2, y, x + 4, y + 8, colour)


def ring(p, x, y, colour):
    rect(p, x + 1, y, x + 6, y + 1, colour)
    rect(p, x + 1, y + 9, x + 6, y + 10, colour)
    rect(p, x, y + 1, x + 1, y + 9, colour)
    rect(p, x + 6, y + 1, x + 7, y + 9, colour)


def printer():
    p = blank()
    rect(p, 4, 1, 11, 6, BLACK)
    rect(p, 5, 2, 10, 6, (255, 255, 254))
    rect(p, 1, 6, 14, 12, PRINTER)
    rect(p, 11, 8, 12, 9, (0, 200, 0))
    return p


def truetype():
    p = blank()
    letter_t(p, 1, 1, GREY)
    letter_t(p, 6, 5, TT)
    return p


def opentype(colour):
    p = blank()
    ring(p, 3, 2, colour)
    return p


def type1():
    p = blank()
    rect(p, 4, 2, 9, 3, TYPE1)
    rect(p, 6, 2, 8, 12, TYPE1)
    rect(p, 4, 11, 10, 12, TYPE1)
    return p


def strip():
    images = [printer(), truetype(), opentype(PS_OT), opentype(TT_OT), type1()]
    return [[px for image in images for px in image[y]] for y in range(H)]


def write_bmp(path, rows):
    width = len(rows[0])
    stride = (width * 3 + 3) // 4 * 4
    data = b''
    for row in reversed(rows):
        line = b''.join(struct.pack('BBB', *reversed(px or (255, 255, 255))) for px in row)
        data += line + b'\0' * (stride - width * 3)
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, len(rows), 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


def chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, rows):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            raw += bytes(px + (255,)) if px else bytes((0, 0, 0, 0))
    data = b'\x89PNG\r\n\x1a\n'
    data += chunk(b'IHDR', struct.pack('>IIBBBBB', len(rows[0]), len(rows), 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    data += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'uilib')
    rows = strip()
    write_bmp(os.path.join(out, 'fonttypes.bmp'), rows)
    write_png(os.path.join(out, 'fonttypes.png'), rows)
