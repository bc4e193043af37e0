#!/usr/bin/env python3
"""Writes the image fixtures of the foundation tests under tests/data/uilib/foundation.

strip24.bmp  24 bpp, three 16 x 15 images: red, green and blue squares on magenta.
strip4.bmp   4 bpp, two 16 x 15 images: a black bar and a black block on magenta.
strip32.png  RGBA, two 16 x 16 images: an opaque red square on transparent pixels, and
             blue at alpha 128 (not premultiplied, as PNG stores it).
Standard library only."""
import os
import struct
import sys
import zlib

MAGENTA = (255, 0, 255)


def bmp(path, width, height, pixel, bits, palette=None):
    """pixel(x, y) -> (r, g, b) for 24 bpp or a palette index for 4 bpp; y down."""
    stride = ((width * bits + 31) // 32) * 4
    data = bytearray()
    for y in reversed(range(height)):
        line = bytearray(stride)
        for x in range(width):
            value = pixel(x, y)
            if bits == 24:
                r, g, b = value
                line[x * 3:x * 3 + 3] = bytes((b, g, r))
            else:
                line[x // 2] |= value << 4 if x % 2 == 0 else value
        data += line
    table = b"".join(bytes((b, g, r, 0)) for (r, g, b) in (palette or []))
    offset = 54 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 2835, 2835,
                       len(palette or []), 0)
    with open(path, "wb") as f:
        f.write(header + info + table + data)


def png(path, width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b""))


def strip24(x, y):
    image, ix = divmod(x, 16)
    inside = 3 <= ix < 13 and 3 <= y < 12
    return [(255, 0, 0), (0, 160, 0), (0, 0, 255)][image] if inside else MAGENTA


def strip4(x, y):
    image, ix = divmod(x, 16)
    inside = (6 <= ix < 10) if image == 0 else (2 <= ix < 14 and 2 <= y < 13)
    return 0 if inside else 1


def strip32(x, y):
    image, ix = divmod(x, 16)
    if image == 0:
        return (255, 0, 0, 255) if 4 <= ix < 12 and 4 <= y < 12 else (0, 0, 0, 0)
    return (0, 0, 255, 128)


def main(out):
    os.makedirs(out, exist_ok=True)
    bmp(os.path.join(out, "strip24.bmp"), 48, 15, strip24, 24)
    palette = [(0, 0, 0), MAGENTA] + [(0, 0, 0)] * 14
    bmp(os.path.join(out, "strip4.bmp"), 32, 15, strip4, 4, palette)
    png(os.path.join(out, "strip32.png"), 32, 16, strip32)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else
         os.path.join(os.path.dirname(__file__), "..", "tests", "data", "uilib", "foundation"))
