#!/usr/bin/env python3
"""Writes res/uilib/ribbonsearch.png: the ribbon edit's 16 x 16 search glyph, a magnifier in black on transparent
pixels (RGBA, edges anti-aliased by 4 x 4 supersampling). The edit tints it to its prompt colour.
Standard library only (zlib, struct)."""
import math
import os
import zlib
import struct

from make_uilib_glyphs import png_chunk

SIZE = 16
SAMPLES = 4
CENTRE = (6.5, 6.5)
RING_RADIUS = 4.6
RING_HALF_WIDTH = 1.1
HANDLE_FROM = (9.6, 9.6)
HANDLE_TO = (14.2, 14.2)
HANDLE_HALF_WIDTH = 1.4


def segment_distance(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def inside(px, py):
    ring = abs(math.hypot(px - CENTRE[0], py - CENTRE[1]) - RING_RADIUS) <= RING_HALF_WIDTH
    handle = segment_distance(px, py, HANDLE_FROM, HANDLE_TO) <= HANDLE_HALF_WIDTH
    return ring or handle


def coverage(x, y):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            if inside(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES):
                hits += 1
    return hits * 255 // (SAMPLES * SAMPLES)


def main():
    raw = bytearray()
    for y in range(SIZE):
        raw.append(0)
        for x in range(SIZE):
            raw += bytes((0, 0, 0, coverage(x, y)))
    data = b"\x89PNG\r\n\x1a\n"
    data += png_chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    data += png_chunk(b"IEND", b"")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "uilib", "ribbonsearch.png")
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
