#!/usr/bin/env python3
# Writes the picture of the customisation sheet's Help button into res/uilib: customizehelp.bmp (16 x 16,
# 24-bit, light grey ground) and customizehelp.png (32-bit, transparent ground, a shaded blue disc).
import os

from make_editlist_images import write_bmp
from make_fonttype_images import write_png

GROUND = (192, 192, 192)
DISC = (0, 70, 170)
MARK = (255, 255, 255)
SIZE = 16

# The question mark, white on the disc: rows of x ranges.
QUESTION = {
    4: [(6, 9)],
    5: [(5, 6), (9, 10)],
    6: [(9, 10)],
    7: [(8, 9)],
    8: [(7, 8)],
    9: [(7, 8)],
    11: [(7, 8)],
}


def picture(shaded):
    p = [[None if shaded else GROUND] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
            if d <= 7.2:
                if shaded:
                    lift = max(0, int(60 - 8 * ((x - 4) ** 2 + (y - 4) ** 2) ** 0.5))
                    p[y][x] = tuple(min(255, c + lift) for c in DISC)
                else:
                    p[y][x] = DISC
    for y, spans in QUESTION.items():
        for a, b in spans:
            for x in range(a, b + 1):
                p[y][x] = MARK
    return p


if __name__ == '__main__':
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'uilib')
    write_bmp(os.path.join(out, 'customizehelp.bmp'), picture(False))
    write_png(os.path.join(out, 'customizehelp.png'), picture(True))
