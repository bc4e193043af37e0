#!/usr/bin/env python3
"""Writes the toolbar drag cursors under res/uilib: 32 x 32 monochrome cursors with the hot spot at the
arrow's tip (0, 0).

dragmove.cur    an arrow with a small button box below it (the button moves).
dragcopy.cur    the same with a plus in the box (the button is copied).
dragdelete.cur  the same with a cross in the box (the button is dropped off every bar and goes).
Standard library only."""
import os
import struct
import sys

SIZE = 32
TRANSPARENT, BLACK, WHITE = 0, 1, 2


def arrow(pixels):
    # A plain arrow: a black outline around a white body, tip at the top left.
    for row in range(12):
        for col in range(row + 1):
            pixels[row][col] = BLACK if col in (0, row) or row == 11 else WHITE
    for row in range(12, 16):
        pixels[row][0] = BLACK
    for row, col in ((12, 1), (13, 2), (14, 3), (15, 1)):
        pixels[row][col] = BLACK


def box(pixels, mark):
    top, left, size = 16, 12, 13
    for row in range(top, top + size):
        for col in range(left, left + size):
            edge = row in (top, top + size - 1) or col in (left, left + size - 1)
            pixels[row][col] = BLACK if edge else WHITE
    middle = size // 2
    for i in range(3, size - 3):
        if mark == 'plus':
            pixels[top + middle][left + i] = BLACK
            pixels[top + i][left + middle] = BLACK
        elif mark == 'cross':
            pixels[top + i][left + i] = BLACK
            pixels[top + i][left + size - 1 - i] = BLACK


def cursor(mark):
    pixels = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    arrow(pixels)
    box(pixels, mark)
    xor_rows, and_rows = [], []
    for row in reversed(pixels):  # bottom-up rows
        xor_bits = and_bits = 0
        for col, value in enumerate(row):
            bit = 1 << (31 - col)
            if value == TRANSPARENT:
                and_bits |= bit
            elif value == WHITE:
                xor_bits |= bit
        xor_rows.append(struct.pack('>I', xor_bits))
        and_rows.append(struct.pack('>I', and_bits))
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack('<II', 0x000000, 0xFFFFFF)
    image = header + palette + b''.join(xor_rows) + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, 0, 0, len(image), 6 + 16)
    return directory + entry + image


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'uilib')
    for name, mark in (('dragmove.cur', None), ('dragcopy.cur', 'plus'), ('dragdelete.cur', 'cross')):
        with open(os.path.join(root, name), 'wb') as out:
            out.write(cursor(mark))
    return 0


if __name__ == '__main__':
    sys.exit(main())
