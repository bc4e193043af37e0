#!/usr/bin/env python3
# Writes the planner's clock images into res/uilib (24-bit, 16 x 16 each, white outside the dial):
# plannerclockfaces.bmp, 48 dials, two per hour (hour hand at the hour, then half past it), morning dials silver
# with black ticks and hands, afternoon dials navy with aqua ticks and hands; plannerclockhands.bmp, 24 minute hands,
# the first 12 black on white (combined with AND), the next 12 aqua on black (combined with OR).
# The icons are composed in image lists of the default depth (16 colours), so every colour is one of the 16 standard
# ones; an OR can only lighten, so the afternoon hands are light on a dark dial, and aqua ORed over the navy dial or an
# aqua tick stays aqua (never white, the transparent colour).
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_editlist_images import write_bmp  # noqa: E402

SIZE = 16
CENTER = 7.5
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
AM_DIAL = (192, 192, 192)
PM_DIAL = (0, 0, 128)
AM_RIM = (128, 128, 128)
PM_RIM = (0, 0, 0)
AM_HAND = BLACK
PM_HAND = (0, 255, 255)


def hand(image, left, turns, length, colour, start=0.0):
    # A line from the centre (or from start out); turns counts clockwise from twelve o'clock (1.0 a full circle).
    angle = turns * 2 * math.pi
    dx, dy = math.sin(angle), -math.cos(angle)
    for step in range(int(start * 4), int(length * 4) + 1):
        r = step / 4.0
        x = int(math.floor(CENTER + 0.5 + dx * r))
        y = int(math.floor(CENTER + 0.5 + dy * r))
        if 0 <= x < SIZE and 0 <= y < SIZE:
            image[y][left + x] = colour


def dial(image, left, afternoon):
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - CENTER, y - CENTER)
            if d <= 6.0:
                image[y][left + x] = PM_DIAL if afternoon else AM_DIAL
            elif d <= 7.5:
                image[y][left + x] = PM_RIM if afternoon else AM_RIM
    # Ticks at twelve, three, six and nine inside the rim.
    for quarter in range(4):
        hand(image, left, quarter / 4.0, 6.0, PM_HAND if afternoon else AM_HAND, 5.0)


def faces():
    image = [[WHITE] * (SIZE * 48) for _ in range(SIZE)]
    for hour in range(24):
        for half in range(2):
            left = (hour * 2 + half) * SIZE
            afternoon = hour >= 12
            dial(image, left, afternoon)
            hand(image, left, ((hour % 12) + 0.5 * half) / 12.0, 3.5, PM_HAND if afternoon else AM_HAND)
    return image


def hands():
    image = [[WHITE] * (SIZE * 24) for _ in range(SIZE)]
    for index in range(24):
        left = index * SIZE
        afternoon = index >= 12
        if afternoon:
            for y in range(SIZE):
                for x in range(SIZE):
                    image[y][left + x] = BLACK
        hand(image, left, (index % 12) / 12.0, 5.5, PM_HAND if afternoon else AM_HAND)
    return image


if __name__ == '__main__':
    out = os.path.join(os.path.dirname(__file__), '..', 'res', 'uilib')
    write_bmp(os.path.join(out, 'plannerclockfaces.bmp'), faces())
    write_bmp(os.path.join(out, 'plannerclockhands.bmp'), hands())
