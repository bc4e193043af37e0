#!/usr/bin/env python3
# Writes the planner's icons into res/uilib (24-bit, magenta outside the shapes):
# plannerupdown.bmp, two 12 x 12 more-appointments icons side by side, the first with an arrow pointing up,
# the second pointing down, on a pale box with a grey edge;
# plannericons.bmp, 16 x 15 icons side by side: 0 recurrence (two arrows chasing round a circle),
# 1 recurrence exception (the same, struck through in red), 2 reminder bell, 3 private lock,
# 4 high importance (red exclamation mark), 5 low importance (blue arrow down).
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_editlist_images import write_bmp  # noqa: E402

MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
PALE = (255, 255, 225)
ARROW = (0, 0, 0)
RING = (30, 110, 40)
RED = (210, 30, 30)
BELL = (200, 150, 20)
BELL_EDGE = (120, 80, 0)
LOCK = (90, 90, 100)
LOCK_BODY = (200, 170, 60)
BLUE = (30, 70, 200)

BOX = 12
ICON_W = 16
ICON_H = 15


def blank(width, height):
    return [[MAGENTA] * width for _ in range(height)]


def put(image, left, x, y, colour):
    if 0 <= y < len(image) and 0 <= left + x < len(image[0]):
        image[y][left + x] = colour


def more_box(image, left, up):
    for y in range(BOX):
        for x in range(BOX):
            edge = x in (0, BOX - 1) or y in (0, BOX - 1)
            corner = x in (0, BOX - 1) and y in (0, BOX - 1)
            if not corner:
                put(image, left, x, y, GREY if edge else PALE)
    # A triangle four rows high over a two-row stem, centred between columns 5 and 6.
    rows = []
    for k in range(4):
        rows.append((5 - k, 6 + k))
    rows += [(4, 7), (4, 7)]
    for i, (a, b) in enumerate(rows):
        y = 3 + i if up else BOX - 4 - i
        for x in range(a, b + 1):
            put(image, left, x, y, ARROW)


def up_down():
    image = blank(BOX * 2, BOX)
    more_box(image, 0, True)
    more_box(image, BOX, False)
    return image


def ring(image, left, colour):
    cx, cy = 7.5, 7.0
    for y in range(ICON_H):
        for x in range(ICON_W):
            d = math.hypot(x - cx, y - cy)
            angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
            # Two gaps, at the upper right and the lower left, where the arrow heads sit.
            in_gap = 300 <= angle < 345 or 120 <= angle < 165
            if 4.3 <= d <= 6.1 and not in_gap:
                put(image, left, x, y, colour)
    # Arrow heads pointing clockwise into the gaps.
    for dx, dy in ((0, 0), (1, 0), (2, 0), (1, 1), (0, 1), (0, 2), (-1, 0)):
        put(image, left, 10 + dx, 1 + dy, colour)
    for dx, dy in ((0, 0), (-1, 0), (-2, 0), (-1, -1), (0, -1), (0, -2), (1, 0)):
        put(image, left, 5 + dx, 13 + dy, colour)


def recurrence(image, left):
    ring(image, left, RING)


def exception(image, left):
    ring(image, left, RING)
    for i in range(13):
        put(image, left, 2 + i, 13 - i, RED)
        put(image, left, 3 + i, 13 - i, RED)


def bell(image, left):
    cx = 7.5
    for y in range(2, 12):
        half = 2.0 + (y - 2) * 0.45
        for x in range(ICON_W):
            if abs(x - cx) <= half:
                edge = abs(x - cx) > half - 1.0 or y == 11
                put(image, left, x, y, BELL_EDGE if edge else BELL)
    put(image, left, 7, 1, BELL_EDGE)
    put(image, left, 8, 1, BELL_EDGE)
    for x in range(6, 10):
        put(image, left, x, 13, BELL_EDGE)


def lock(image, left):
    for y in range(2, 8):
        for x in (4, 5, 10, 11):
            put(image, left, x, y, LOCK)
    for x in range(5, 11):
        put(image, left, x, 1, LOCK)
    for y in range(7, 14):
        for x in range(3, 13):
            edge = x in (3, 12) or y in (7, 13)
            put(image, left, x, y, LOCK if edge else LOCK_BODY)
    for y in range(9, 12):
        put(image, left, 7, y, LOCK)
        put(image, left, 8, y, LOCK)


def important(image, left):
    for y in range(1, 10):
        for x in (7, 8):
            put(image, left, x, y, RED)
    for y in (11, 12):
        for x in (7, 8):
            put(image, left, x, y, RED)


def unimportant(image, left):
    for y in range(1, 9):
        for x in (7, 8):
            put(image, left, x, y, BLUE)
    for k in range(5):
        for x in range(3 + k, 13 - k):
            put(image, left, x, 8 + k, BLUE)


def planner_icons():
    painters = [recurrence, exception, bell, lock, important, unimportant]
    image = blank(ICON_W * len(painters), ICON_H)
    for index, painter in enumerate(painters):
        painter(image, index * ICON_W)
    return image


if __name__ == '__main__':
    out = os.path.join(os.path.dirname(__file__), '..', 'res', 'uilib')
    write_bmp(os.path.join(out, 'plannerupdown.bmp'), up_down())
    write_bmp(os.path.join(out, 'plannericons.bmp'), planner_icons())
