#!/usr/bin/env python3
"""Writes the colour dialog's pictures under res/uilib:

colorselect.bmp  the "Select..." button's 17 x 17 eyedropper (24-bit, light grey ground).
colorpick.cur    the 32 x 32 monochrome eyedropper cursor shown while a screen pixel is picked; hot spot at the tip
                 (2, 29).
Standard library only."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_drag_cursors import BLACK, SIZE, TRANSPARENT, WHITE, encode  # noqa: E402
from make_editlist_images import GROUND, write_bmp  # noqa: E402


def dropper_cells(scale):
    """The eyedropper as (x, y, kind) cells on a grid of 16 at the given scale: a bulb at the top right, a collar,
    and a slim tube running down to the tip at the bottom left. Kinds: 'edge', 'body', 'bulb'."""
    cells = {}
    # The tube: a diagonal band from the collar to the tip.
    for i in range(10):
        x, y = 2 + i, 13 - i
        cells[(x, y)] = 'body'
        for dx, dy in ((-1, 0), (0, 1), (-1, 1), (1, -1), (0, -1)):
            cells.setdefault((x + dx, y + dy), 'edge')
    cells[(1, 14)] = 'edge'
    # The collar across the tube.
    for i in range(-2, 3):
        cells[(10 + i, 5 + i)] = 'edge'
    # The bulb: a filled disc at the top right.
    for y in range(0, 6):
        for x in range(10, 16):
            d = (x - 12.5) ** 2 + (y - 2.5) ** 2
            if d <= 6.5:
                cells[(x, y)] = 'bulb' if d <= 3.5 else 'edge'
    return {(x * scale + sx, y * scale + sy): kind
            for (x, y), kind in cells.items() for sx in range(scale) for sy in range(scale)}


def button_image():
    pixels = [[GROUND] * 17 for _ in range(17)]
    colours = {'edge': (0, 0, 0), 'body': (255, 255, 255), 'bulb': (0, 0, 128)}
    for (x, y), kind in dropper_cells(1).items():
        if 0 <= x < 16 and 0 <= y < 16:
            pixels[y + 1][x] = colours[kind]
    return pixels


def cursor():
    pixels = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    for (x, y), kind in dropper_cells(2).items():
        if 0 <= x < SIZE and 0 <= y < SIZE:
            pixels[y][x] = BLACK if kind in ('edge', 'bulb') else WHITE
    return pixels


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'uilib')
    write_bmp(os.path.join(root, 'colorselect.bmp'), button_image())
    with open(os.path.join(root, 'colorpick.cur'), 'wb') as out:
        out.write(encode(cursor(), (2, 29)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
