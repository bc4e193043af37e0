#!/usr/bin/env python3
# Writes the image editor's tool strip (nine images 16 x 15) into res/uilib: imageedittools.bmp (24-bit, light
# grey ground) and imageedittools.png (32-bit, transparent ground, shaded for high-colour screens).
import os

from make_editlist_images import write_bmp
from make_fonttype_images import write_png

GROUND = (192, 192, 192)
INK = (0, 0, 0)
W, H = 16, 15


def canvas():
    return [[GROUND] * W for _ in range(H)]


def pencil():
    p = canvas()
    for i in range(9):
        p[11 - i][3 + i] = p[12 - i][3 + i] = p[11 - i][4 + i] = (200, 150, 0)
    p[12][2] = p[13][2] = INK
    return p


def fill():
    p = canvas()
    for y in range(6, 13):
        for x in range(3, 10):
            p[y][x] = (0, 90, 200)
    for x in range(3, 10):
        p[5][x] = INK
    for y in range(2, 9):
        p[y][12] = (0, 90, 200)
    return p


def picker():
    p = canvas()
    for i in range(8):
        p[12 - i][2 + i] = INK
    for y in range(1, 5):
        for x in range(10, 14):
            p[y][x] = INK
    return p


def line():
    p = canvas()
    for i in range(11):
        p[12 - i][2 + i] = INK
    return p


def rectangle():
    p = canvas()
    for x in range(2, 14):
        p[3][x] = p[11][x] = INK
    for y in range(3, 12):
        p[y][2] = p[y][13] = INK
    return p


def ellipse():
    p = canvas()
    for y in range(H):
        for x in range(W):
            d = ((x - 7.5) / 6.0) ** 2 + ((y - 7.0) / 4.5) ** 2
            if 0.75 <= d <= 1.15:
                p[y][x] = INK
    return p


def copy():
    p = canvas()
    for off in (0, 4):
        for x in range(2 + off, 9 + off):
            p[2 + off][x] = p[9 + off][x] = INK
        for y in range(2 + off, 10 + off):
            p[y][2 + off] = p[y][8 + off] = INK
    return p


def paste():
    p = canvas()
    for y in range(3, 14):
        for x in range(2, 12):
            p[y][x] = (150, 100, 40)
    for y in range(6, 14):
        for x in range(7, 15):
            p[y][x] = (255, 255, 255)
    return p


def clear():
    p = canvas()
    for i in range(9):
        p[3 + i][3 + i] = p[3 + i][4 + i] = (170, 0, 0)
        p[3 + i][12 - i] = p[3 + i][11 - i] = (170, 0, 0)
    return p


def shaded(image, index):
    # The high-colour image: the ground is left out and each coloured pixel is lightened towards the top left,
    # with a few details the 16-colour strip has no room for.
    p = [[None if px == GROUND else px for px in row] for row in image]
    for y in range(H):
        for x in range(W):
            px = p[y][x]
            if px is None or px == INK:
                continue
            lift = max(0, 40 - 4 * (x + y))
            p[y][x] = tuple(min(255, c + lift) for c in px)
    if index == 0:  # the pencil's eraser and point
        p[3][12] = p[4][12] = p[3][11] = (230, 120, 140)
        p[11][3] = (90, 60, 20)
    elif index == 7:  # the pasted sheet's lines
        for y in (8, 10, 12):
            for x in range(8, 14):
                p[y][x] = (120, 120, 120)
    elif index == 8:  # a darker red core of the cross
        p[7][7] = p[7][8] = (110, 0, 0)
    return p


if __name__ == '__main__':
    images = [pencil(), fill(), picker(), line(), rectangle(), ellipse(), copy(), paste(), clear()]
    strip = [sum((img[y] for img in images), []) for y in range(H)]
    out = os.path.join(os.path.dirname(__file__), '..', 'res', 'uilib')
    write_bmp(os.path.join(out, 'imageedittools.bmp'), strip)
    hicolor = [shaded(img, i) for i, img in enumerate(images)]
    write_png(os.path.join(out, 'imageedittools.png'), [sum((img[y] for img in hicolor), []) for y in range(H)])
