#!/usr/bin/env python3
# Writes the editable list's button images (16 x 16, 24-bit, light grey ground) into res/uilib.
import os
import struct

GROUND = (192, 192, 192)


def write_bmp(path, pixels):
    height, width = len(pixels), len(pixels[0])
    row = (width * 3 + 3) // 4 * 4
    data = b''
    for y in range(height - 1, -1, -1):
        line = b''.join(struct.pack('BBB', p[2], p[1], p[0]) for p in pixels[y])
        data += line + b'\0' * (row - width * 3)
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


def canvas():
    return [[GROUND] * 16 for _ in range(16)]


def new_page():
    p = canvas()
    for y in range(2, 14):
        for x in range(3, 12):
            p[y][x] = (255, 255, 255)
        p[y][3] = p[y][11] = (0, 0, 0)
    for x in range(3, 12):
        p[2][x] = p[13][x] = (0, 0, 0)
    for i in range(3):
        p[2 + i][9 + i] = (0, 0, 0)
    return p


def cross():
    p = canvas()
    for i in range(4, 12):
        p[i][i] = p[i][i + 1] = p[i][15 - i] = p[i][14 - i] = (170, 0, 0)
    return p


def triangle(up):
    p = canvas()
    for r in range(6):
        for x in range(7 - r, 9 + r):
            p[4 + r if up else 11 - r][x] = (0, 70, 170)
    return p


if __name__ == '__main__':
    out = os.path.join(os.path.dirname(__file__), '..', 'res', 'uilib')
    write_bmp(os.path.join(out, 'editlistnew.bmp'), new_page())
    write_bmp(os.path.join(out, 'editlistdelete.bmp'), cross())
    write_bmp(os.path.join(out, 'editlistup.bmp'), triangle(True))
    write_bmp(os.path.join(out, 'editlistdown.bmp'), triangle(False))
