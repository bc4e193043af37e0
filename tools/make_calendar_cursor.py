#!/usr/bin/env python3
"""Writes res/uilib/rowselect.cur: the calendar's row-selection cursor, a 32 x 32 monochrome arrow pointing up
and to the right with its hot spot at the tip (10, 0). Standard library only."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_drag_cursors import BLACK, SIZE, TRANSPARENT, WHITE, encode  # noqa: E402


def row_arrow(pixels):
    # The head: a filled triangle whose tip is (10, 0), opening down and to the left.
    for row in range(7):
        for col in range(10 - 6, 11):
            if col >= 10 - row and col - (10 - row) <= 6 - row + row:
                inside = row > 0 and col > 10 - row and col < 10
                pixels[row][col] = WHITE if inside and row < 6 else BLACK
    # The shaft: a white line with a black outline from the head down to the lower left.
    for step in range(3, 11):
        row, col = step + 2, 8 - step + 2
        if 0 <= col < SIZE:
            pixels[row][col] = WHITE
            for dr, dc in ((0, -1), (1, 0), (-1, 0), (0, 1)):
                r, c = row + dr, col + dc
                if 0 <= r < SIZE and 0 <= c < SIZE and pixels[r][c] == TRANSPARENT:
                    pixels[r][c] = BLACK


def main():
    pixels = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    row_arrow(pixels)
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'uilib')
    with open(os.path.join(root, 'rowselect.cur'), 'wb') as out:
        out.write(encode(pixels, (10, 0)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
