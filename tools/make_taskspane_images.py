#!/usr/bin/env python3
# Writes the tasks pane's navigation images into res/uilib: one strip of back, forward, home and close,
# 12 x 12 each as a 16-colour bitmap (magenta ground) and 16 x 16 each as a PNG with alpha.
import os
import struct

from make_fonttype_images import write_png

MAGENTA = (255, 0, 255)
ARROW = (0, 102, 0)
HOUSE = (0, 51, 153)
CROSS = (153, 0, 0)
# The 16-colour palette: the colours above first, the rest black.
PALETTE = [(0, 0, 0), MAGENTA, ARROW, HOUSE, CROSS] + [(0, 0, 0)] * 11


def arrow(size, left):
    """A horizontal arrow: a triangle head and a shaft, pointing left or right."""
    cells = {}
    mid = size // 2
    head = size // 2 - 1
    half = max(1, size // 8)
    for c in range(head):
        for y in range(mid - c - 1, mid + c + 1):
            cells[(1 + c, y)] = ARROW
    for x in range(1 + head, size - 1):
        for y in range(mid - half, mid + half):
            cells[(x, y)] = ARROW
    if not left:
        cells = {(size - 1 - x, y): colour for (x, y), colour in cells.items()}
    return cells


def house(size):
    """A roof triangle over a square body with a door gap."""
    cells = {}
    mid = size // 2
    roof = size // 2
    for r in range(roof):
        for x in range(mid - r - 1, mid + r + 1):
            if 0 <= x < size:
                cells[(x, r)] = HOUSE
    body_left, body_right = 2, size - 3
    for y in range(roof, size - 1):
        for x in range(body_left, body_right + 1):
            door = mid - 1 <= x <= mid and y >= size - 1 - size // 4
            if not door:
                cells[(x, y)] = HOUSE
    return cells


def cross(size):
    """Two diagonals two pixels thick."""
    cells = {}
    for i in range(2, size - 2):
        for d in (0, 1):
            if i + d < size - 2:
                cells[(i + d, i)] = CROSS
                cells[(size - 1 - i - d, i)] = CROSS
    return cells


def strip(size):
    images = [arrow(size, True), arrow(size, False), house(size), cross(size)]
    rows = [[None] * (size * 4) for _ in range(size)]
    for n, cells in enumerate(images):
        for (x, y), colour in cells.items():
            if 0 <= x < size and 0 <= y < size:
                rows[y][n * size + x] = colour
    return rows


def write_bmp4(path, rows):
    height, width = len(rows), len(rows[0])
    row_bytes = (width + 7) // 8 * 4
    data = b''
    for y in range(height - 1, -1, -1):
        indexes = [PALETTE.index(px) if px else PALETTE.index(MAGENTA) for px in rows[y]]
        packed = bytes((indexes[i] << 4) | (indexes[i + 1] if i + 1 < width else 0) for i in range(0, width, 2))
        data += packed + b'\0' * (row_bytes - len(packed))
    palette = b''.join(struct.pack('BBBB', c[2], c[1], c[0], 0) for c in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(data), 2835, 2835, 16, 0)
    with open(path, 'wb') as f:
        f.write(header + info + palette + data)


if __name__ == '__main__':
    out = os.path.join(os.path.dirname(__file__), '..', 'res', 'uilib')
    write_bmp4(os.path.join(out, 'tasksnav12.bmp'), strip(12))
    write_png(os.path.join(out, 'tasksnav16.png'), strip(16))
