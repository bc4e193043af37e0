#!/usr/bin/env python3
"""Writes the default icons of user tools (a hammer) and of user tools that open a link (a globe) as the parts of an
icon resource: res/uilib/usertool_16.bin and usertool_32.bin, the images, and usertool_group.bin, the group that
names them by the image ids given below (and the same for userlink); and res/uilib/othercolors.ico, the ribbon colour
gallery's other-colours item (four colour squares); each at 16 x 16 and 32 x 32 pixels in 32-bit colour with alpha.
Standard library only; the output depends on nothing but this script."""
import math
import os
import struct
import sys

CLEAR = (0, 0, 0, 0)


def opaque(r, g, b):
    return (r, g, b, 255)


def hammer(size):
    """A grey hammer head across the top left, a brown handle down to the lower right."""
    s = size / 16.0
    pixels = [[CLEAR] * size for _ in range(size)]
    outline = opaque(48, 48, 48)
    steel = opaque(160, 164, 170)
    wood = opaque(168, 112, 56)
    # The handle: a band two units wide along the diagonal from (6, 6) to (14, 14).
    for y in range(size):
        for x in range(size):
            u, v = (x + 0.5) / s, (y + 0.5) / s
            along = (u + v) / 2
            across = abs(u - v)
            if 6 <= along <= 14.5 and across <= 1.6:
                pixels[y][x] = outline if across > 0.9 or along > 13.8 else wood
    # The head: a block turned the other way, across the handle's upper end.
    for y in range(size):
        for x in range(size):
            u, v = (x + 0.5) / s, (y + 0.5) / s
            along = (u - v) / math.sqrt(2)
            across = (u + v) / math.sqrt(2) - 5.5 * math.sqrt(2)
            if abs(along) <= 5.2 and abs(across) <= 2.0:
                edge = abs(along) > 4.5 or abs(across) > 1.3
                pixels[y][x] = outline if edge else steel
    return pixels


def globe(size):
    """A blue disc with a darker outline, its equator and one meridian."""
    s = size / 16.0
    pixels = [[CLEAR] * size for _ in range(size)]
    centre = size / 2.0
    radius = 7.2 * s
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - centre, y + 0.5 - centre
            distance = math.hypot(dx, dy)
            if distance > radius:
                continue
            if distance > radius - 1.1 * s:
                pixels[y][x] = opaque(0, 64, 140)
            elif abs(dy) < 0.55 * s or abs(abs(dx) - radius * 0.45 * math.sqrt(max(0.0, 1 - (dy / radius) ** 2))) < 0.55 * s:
                pixels[y][x] = opaque(220, 236, 255)
            else:
                pixels[y][x] = opaque(40, 120, 210)
    return pixels


def colour_squares(size):
    """Four outlined squares of colour in a two-by-two grid."""
    s = size / 16.0
    pixels = [[CLEAR] * size for _ in range(size)]
    outline = opaque(64, 64, 64)
    fills = (opaque(220, 40, 40), opaque(60, 170, 60), opaque(40, 90, 210), opaque(250, 200, 30))
    for index, (left, top) in enumerate(((1, 1), (9, 1), (1, 9), (9, 9))):
        x0, y0 = int(left * s), int(top * s)
        x1, y1 = int((left + 6) * s), int((top + 6) * s)
        for y in range(y0, y1):
            for x in range(x0, x1):
                edge = x in (x0, x1 - 1) or y in (y0, y1 - 1)
                pixels[y][x] = outline if edge else fills[index]
    return pixels


def image_data(pixels):
    size = len(pixels)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def encode(images):
    count = len(images)
    out = bytearray(struct.pack('<HHH', 0, 1, count))
    offset = 6 + 16 * count
    blobs = []
    for pixels in images:
        blob = image_data(pixels)
        size = len(pixels)
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


def group(images, first_id):
    """An icon group resource: its header, then one entry per image naming the image resource by id."""
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    for index, pixels in enumerate(images):
        size = len(pixels)
        out += struct.pack('<BBBBHHIH', size % 256, size % 256, 0, 0, 1, 32, len(image_data(pixels)),
                           first_id + index)
    return bytes(out)


# The icon groups' ids and their images' ids (Customize.rc declares the images under these ids).
RESOURCE_ICONS = (('usertool', hammer, 16931), ('userlink', globe, 17100))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'uilib')
    for name, draw, first_id in RESOURCE_ICONS:
        images = [draw(16), draw(32)]
        for pixels in images:
            with open(os.path.join(root, '%s_%d.bin' % (name, len(pixels))), 'wb') as out:
                out.write(image_data(pixels))
        with open(os.path.join(root, name + '_group.bin'), 'wb') as out:
            out.write(group(images, first_id))
    with open(os.path.join(root, 'othercolors.ico'), 'wb') as out:
        out.write(encode([colour_squares(16), colour_squares(32)]))
    return 0


if __name__ == '__main__':
    sys.exit(main())
