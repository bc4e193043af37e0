#!/usr/bin/env python3
# Writes the outlook bar's and toolbox's sample images into res/uilib: a strip of six 16 x 16 tool images
# (24-bit, light grey ground) and a 32 x 32 background tile.
import os

from make_editlist_images import write_bmp

GROUND = (192, 192, 192)
SIZE = 16


def tool(kind):
    p = [[GROUND] * SIZE for _ in range(SIZE)]
    colour = [(200, 0, 0), (0, 128, 0), (0, 0, 200), (200, 120, 0), (128, 0, 128), (0, 128, 128)][kind]
    for y in range(2, 14):
        for x in range(2, 14):
            inside = {
                0: True,                                   # square
                1: (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 36,  # disc
                2: abs(x - 7.5) + abs(y - 7.5) <= 6,       # diamond
                3: y >= 2 + abs(x - 7.5) * 2 - 1,          # triangle
                4: 6 <= x <= 9 or 6 <= y <= 9,             # cross
                5: x in (2, 13) or y in (2, 13),           # frame
            }[kind]
            if inside:
                p[y][x] = colour
    return p


def strip():
    images = [tool(k) for k in range(6)]
    return [sum((img[y] for img in images), []) for y in range(SIZE)]


def tile():
    p = [[(236, 240, 248)] * 32 for _ in range(32)]
    for i in range(32):
        p[i][i] = (200, 210, 232)
        p[i][31 - i] = (200, 210, 232)
    return p


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'uilib')
    os.makedirs(root, exist_ok=True)
    write_bmp(os.path.join(root, 'toolboxtools.bmp'), strip())
    write_bmp(os.path.join(root, 'outlookback.bmp'), tile())


if __name__ == '__main__':
    main()
