#!/usr/bin/env python3
"""Writes the image strips of the toolbar tests under tests/data/uilib/toolbars.

main48_cold.bmp  24 bpp, four 48 x 48 images (Add, Export, About, Help): a square of the command's
                 colour inside [8, 40) on magenta.
main48_hot.bmp   the same squares in the command's hot colour.
tools48.bmp      24 bpp, two 48 x 48 images: squares inside [8, 40) of the tool colours on magenta.
menu16.bmp       24 bpp, three 16 x 15 images: squares inside [3, 13) x [3, 12) on magenta.
strip16.png      RGBA, two 16 x 16 images: an opaque square inside [4, 12) on transparent pixels.
Standard library only."""
import os
import sys

from make_foundation_fixtures import bmp, png

MAGENTA = (255, 0, 255)
COLD = [(200, 0, 0), (0, 150, 0), (0, 0, 200), (150, 100, 0)]
HOT = [(255, 80, 80), (80, 230, 80), (80, 80, 255), (240, 190, 40)]
TOOLS = [(0, 120, 200), (200, 0, 120)]
MENU = [(0, 100, 100), (100, 0, 100), (60, 60, 0)]
PNG_COLORS = [(255, 0, 0, 255), (0, 0, 255, 255)]


def bmp24(path, width, height, pixel):
    bmp(path, width, height, pixel, 24)


def squares(size, colors, inside):
    def pixel(x, y):
        image, ix = divmod(x, size)
        return colors[image] if inside(ix, y) else MAGENTA
    return pixel


def main(out):
    os.makedirs(out, exist_ok=True)
    big = lambda ix, y: 8 <= ix < 40 and 8 <= y < 40
    bmp24(os.path.join(out, "main48_cold.bmp"), 4 * 48, 48, squares(48, COLD, big))
    bmp24(os.path.join(out, "main48_hot.bmp"), 4 * 48, 48, squares(48, HOT, big))
    bmp24(os.path.join(out, "tools48.bmp"), 2 * 48, 48, squares(48, TOOLS, big))
    bmp24(os.path.join(out, "menu16.bmp"), 3 * 16, 15, squares(16, MENU, lambda ix, y: 3 <= ix < 13 and 3 <= y < 12))

    def strip(x, y):
        image, ix = divmod(x, 16)
        return PNG_COLORS[image] if 4 <= ix < 12 and 4 <= y < 12 else (0, 0, 0, 0)

    png(os.path.join(out, "strip16.png"), 32, 16, strip)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else
         os.path.join(os.path.dirname(__file__), "..", "tests", "data", "uilib", "toolbars"))
