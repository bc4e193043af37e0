#!/usr/bin/env python3
"""Writes the library's cursors under res/uilib: 32 x 32 monochrome cursors.

dragmove.cur    an arrow with a small button box below it (the button moves); hot spot at the tip (0, 0).
dragcopy.cur    the same with a plus in the box (the button is copied).
dragdelete.cur  the same with a cross in the box (the button is dropped off every bar and goes).
splithorz.cur   a double bar with arrows to the left and right (a divider moves sideways); hot spot centred.
splitvert.cur   the same turned upright (a divider moves up and down).
colremove.cur   a column header with a cross over it (the dragged column goes); hot spot centred.
nodrop.cur      a circle with a slash (nothing may be dropped here); hot spot centred.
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


def split(pixels):
    # Two bars with a white gap between, and a filled arrow head on each side.
    for row in range(8, 24):
        for col in (14, 17):
            pixels[row][col] = BLACK
        for col in (15, 16):
            pixels[row][col] = WHITE
    for col in range(4, 28):
        if pixels[15][col] == TRANSPARENT:
            pixels[15][col] = pixels[16][col] = BLACK
    for i in range(5):
        for row in range(15 - i, 17 + i):
            pixels[row][4 + i] = BLACK
            pixels[row][27 - i] = BLACK


def upright(pixels):
    return [[pixels[col][row] for col in range(SIZE)] for row in range(SIZE)]


def header_cross(pixels):
    top, left, height, width = 11, 5, 10, 22
    for row in range(top, top + height):
        for col in range(left, left + width):
            edge = row in (top, top + height - 1) or col in (left, left + width - 1)
            pixels[row][col] = BLACK if edge else WHITE
    for i in range(-8, 9):
        for thick in (0, 1):
            pixels[16 + i][16 + i - thick] = BLACK
            pixels[16 + i][16 - i - thick] = BLACK


def no_drop(pixels):
    for row in range(SIZE):
        for col in range(SIZE):
            distance = ((row - 15.5) ** 2 + (col - 15.5) ** 2) ** 0.5
            if 9 <= distance <= 12:
                pixels[row][col] = BLACK
            elif distance < 9:
                pixels[row][col] = WHITE
    for i in range(-7, 8):
        for thick in (-1, 0, 1):
            pixels[15 + i][15 - i + thick] = BLACK


def cursor(mark):
    pixels = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    arrow(pixels)
    box(pixels, mark)
    return encode(pixels, (0, 0))


def drawn(draw, turn=False):
    pixels = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    draw(pixels)
    if turn:
        pixels = upright(pixels)
    return encode(pixels, (15, 15))


def encode(pixels, hot_spot):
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
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, hot_spot[0], hot_spot[1], len(image), 6 + 16)
    return directory + entry + image


def write_cursors(files):
    # Each (file name, cursor data) pair goes to res/uilib.
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'uilib')
    for name, data in files:
        with open(os.path.join(root, name), 'wb') as out:
            out.write(data)
    return 0


def main():
    files = [(name, cursor(mark)) for name, mark in
             (('dragmove.cur', None), ('dragcopy.cur', 'plus'), ('dragdelete.cur', 'cross'))]
    files += [('splithorz.cur', drawn(split)), ('splitvert.cur', drawn(split, True)),
              ('colremove.cur', drawn(header_cross)), ('nodrop.cur', drawn(no_drop))]
    return write_cursors(files)


if __name__ == '__main__':
    sys.exit(main())
