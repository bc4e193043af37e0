#!/usr/bin/env python3
# Writes res/uilib/gridindicators.png, the grid's default cell indicators: three 14 x 14 images side by side,
# round lamps from low to high value: red, amber, green, each with a darker rim and a light spot at its upper
# left; transparent outside the lamps. Standard library only; the output does not change between runs.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_foundation_fixtures import png  # noqa: E402

SIZE = 14
LAMPS = [((220, 40, 30), (140, 20, 15)), ((245, 180, 20), (160, 110, 0)), ((50, 170, 60), (25, 100, 30))]
SPOT = (255, 255, 255)


def pixel(x, y):
    image, ix = divmod(x, SIZE)
    fill, rim = LAMPS[image]
    # Distance from the lamp's centre, measured at the pixel's centre.
    dx = ix + 0.5 - SIZE / 2
    dy = y + 0.5 - SIZE / 2
    d2 = dx * dx + dy * dy
    if d2 > 6.2 * 6.2:
        return (0, 0, 0, 0)
    if d2 > 5.0 * 5.0:
        return rim + (255,)
    sx = ix + 0.5 - 5.0
    sy = y + 0.5 - 5.0
    if sx * sx + sy * sy <= 1.6 * 1.6:
        return SPOT + (255,)
    return fill + (255,)


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "uilib")
    png(os.path.join(root, "gridindicators.png"), SIZE * len(LAMPS), SIZE, pixel)
