#!/usr/bin/env python3
"""Writes the button image editor's tool cursors under res/uilib: 32 x 32 monochrome cursors.

editpencil.cur  a pencil leaning to the right, its point at the lower left; hot spot at the point (2, 29).
editfill.cur    a tipped paint can pouring a drop; hot spot at the drop (4, 27).
editline.cur    a cross with a short slanted line beside it; hot spot at the cross's centre (8, 8).
editrect.cur    the same cross with a small rectangle outline.
editellipse.cur the same cross with a small ellipse outline.
Standard library only."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_drag_cursors import BLACK, SIZE, TRANSPARENT, WHITE, encode, write_cursors  # noqa: E402

CROSS_CENTRE = (8, 8)


def blank():
    return [[TRANSPARENT] * SIZE for _ in range(SIZE)]


def put(pixels, x, y, value):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        pixels[y][x] = value


def outline(pixels):
    # Every transparent pixel next to a white one turns black, so the shape shows on any ground.
    marks = []
    for y in range(SIZE):
        for x in range(SIZE):
            if pixels[y][x] != TRANSPARENT:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < SIZE and 0 <= ny < SIZE and pixels[ny][nx] == WHITE:
                    marks.append((x, y))
                    break
    for x, y in marks:
        pixels[y][x] = BLACK


def pencil():
    pixels = blank()
    # The body: a white band three pixels wide from the lower left to the upper right.
    for step in range(4, 24):
        for width in range(-1, 2):
            put(pixels, 2 + step + width, 29 - step, WHITE)
            put(pixels, 2 + step, 29 - step + width, WHITE)
    outline(pixels)
    # The sharpened wood and the black point.
    for step in range(1, 4):
        put(pixels, 2 + step, 29 - step, WHITE)
        put(pixels, 3 + step, 29 - step, BLACK)
        put(pixels, 2 + step, 28 - step, BLACK)
    put(pixels, 2, 29, BLACK)
    put(pixels, 3, 28, BLACK)
    # A band near the top end (the eraser's ferrule).
    for width in range(-1, 2):
        put(pixels, 21 + width, 10 + width, BLACK)
    outline(pixels)
    return encode(pixels, (2, 29))


def fill():
    pixels = blank()
    # The can: a square turned on its corner, white inside.
    cx, cy, r = 18, 14, 8
    for y in range(SIZE):
        for x in range(SIZE):
            d = abs(x - cx) + abs(y - cy)
            if d < r:
                pixels[y][x] = WHITE
            elif d == r:
                pixels[y][x] = BLACK
    # Paint pouring from the left corner down to the hot spot.
    for y in range(15, 27):
        for x in range(4, 7):
            pixels[y][x] = BLACK
    put(pixels, 4, 27, BLACK)
    for x in range(7, 11):
        put(pixels, x, 15, BLACK)
        put(pixels, x, 14, BLACK)
    # The handle: an arch over the top corner.
    for x in range(13, 24):
        put(pixels, x, 3, BLACK)
    for y in range(4, 10):
        put(pixels, 12, y, BLACK)
        put(pixels, 24, y, BLACK)
    outline(pixels)
    return encode(pixels, (4, 27))


def cross(pixels):
    cx, cy = CROSS_CENTRE
    for i in range(1, 8):
        for x, y in ((cx - i, cy), (cx + i, cy), (cx, cy - i), (cx, cy + i)):
            put(pixels, x, y, WHITE if i == 1 else BLACK)
    put(pixels, cx, cy, BLACK)


def line():
    pixels = blank()
    cross(pixels)
    for i in range(11):
        put(pixels, 14 + i, 27 - i, BLACK)
        put(pixels, 15 + i, 27 - i, BLACK)
    return encode(pixels, CROSS_CENTRE)


def rectangle():
    pixels = blank()
    cross(pixels)
    for x in range(14, 29):
        put(pixels, x, 16, BLACK)
        put(pixels, x, 27, BLACK)
    for y in range(16, 28):
        put(pixels, 14, y, BLACK)
        put(pixels, 28, y, BLACK)
    return encode(pixels, CROSS_CENTRE)


def ellipse():
    pixels = blank()
    cross(pixels)
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - 21.0) / 7.5) ** 2 + ((y - 22.0) / 5.5) ** 2
            if 0.72 <= d <= 1.1:
                pixels[y][x] = BLACK
    return encode(pixels, CROSS_CENTRE)


def main():
    return write_cursors([('editpencil.cur', pencil()), ('editfill.cur', fill()), ('editline.cur', line()),
                          ('editrect.cur', rectangle()), ('editellipse.cur', ellipse())])


if __name__ == '__main__':
    sys.exit(main())
