#!/usr/bin/env python3
"""Writes the program's pictures under app/res (run by hand after a change; the files are kept in git).

Toolbar.bmp      24 bpp, four 48 x 48 images on button-face grey (192, 192, 192): Add, Export, About, Help.
ToolbarHot.bmp   the same images in brighter colours.
MenuImages.bmp   24 bpp, eleven 48 x 48 images for the menu commands (the last three empty).
Banner.bmp       24 bpp, 245 x 80: the folder pane's banner picture.
AboutBack.bmp    8 bpp, 640 x 512 behind the About box: a band with the envelope picture over the top sixth,
                 one plain colour below it (larger than the box, so that no tile edge shows).
QuillmarBaner.png  the banner picture beside the program, for the preview template page.
Tovrane.ico      32 x 32, 32 bpp: the program's icon.
HeaderImages.bmp 24 bpp, three 12 x 12 header images of the message list on magenta: message, importance, clip.
ItemImages.bmp   24 bpp, nineteen 16 x 16 item images of the message list on magenta (0 message, 5 clip).
Standard library only."""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_foundation_fixtures import bmp, png  # noqa: E402

# The toolbar strips' background: the grey that loading maps to the button face colour.
FACE = (192, 192, 192)
WHITE = (255, 255, 255)


def scale(color, factor):
    return tuple(min(255, int(c * factor)) for c in color)


def envelope(x, y, body):
    """An envelope inside [8, 40) x [12, 36): white with a coloured outline and flap."""
    if not (8 <= x < 40 and 12 <= y < 36):
        return None
    if x in (8, 39) or y in (12, 35):
        return body
    if abs((x - 8) - (y - 12) * 16 / 12) < 1.2 or abs((39 - x) - (y - 12) * 16 / 12) < 1.2:
        return body
    return WHITE


def add_icon(color):
    def pixel(x, y):
        if (22 <= x < 26 and 6 <= y < 42) or (6 <= x < 42 and 22 <= y < 26):
            return color
        return None
    return pixel


def export_icon(color):
    def pixel(x, y):
        if 8 <= x < 28 and 20 <= y < 28:
            return color
        if 28 <= x < 42 and abs(y - 23.5) <= (42 - x) * 0.9:
            return color
        return envelope(x, y, scale(color, 0.6)) if x < 26 else None
    return pixel


def circle_icon(color, mark):
    def pixel(x, y):
        d = math.hypot(x - 23.5, y - 23.5)
        if d > 18:
            return None
        return WHITE if mark(x, y) else color
    return pixel


def info_mark(x, y):
    return (22 <= x < 26 and 14 <= y < 18) or (22 <= x < 26 and 21 <= y < 34)


def help_mark(x, y):
    ring = 5.5 <= math.hypot(x - 23.5, y - 18.5) <= 9 and (y < 19 or x > 24)
    return ring or (22 <= x < 26 and 24 <= y < 29) or (22 <= x < 26 and 31 <= y < 35)


def exit_icon(color):
    def pixel(x, y):
        if 8 <= x < 40 and 8 <= y < 40 and (abs(x - y) < 3 or abs(x + y - 47) < 3):
            return color
        return None
    return pixel


def home_icon(color):
    def pixel(x, y):
        if 8 <= y < 24 and abs(x - 23.5) <= (y - 6):
            return color
        if 24 <= y < 40 and 12 <= x < 36:
            return WHITE if (20 <= x < 28 and y >= 30) else color
        return None
    return pixel


def generic_icon(color):
    def pixel(x, y):
        return color if 14 <= x < 34 and 14 <= y < 34 else None
    return pixel


def strip(path, icons):
    def pixel(x, y):
        index, ix = divmod(x, 48)
        icon = icons[index]
        value = icon(ix, y) if icon else None
        return value if value else FACE
    bmp(path, 48 * len(icons), 48, pixel, 24)


def toolbar_icons(f):
    return [add_icon(scale((0, 140, 60), f)), export_icon(scale((0, 90, 200), f)),
            circle_icon(scale((0, 100, 190), f), info_mark), circle_icon(scale((220, 120, 0), f), help_mark)]


def banner_pixel(x, y):
    t = x / 244
    base = (int(0 + 40 * t), int(128 - 40 * t), int(192 + 40 * t))
    ex, ey = x - 20, y - 16
    if 0 <= ex < 64 and 0 <= ey < 48:
        if ex in (0, 63) or ey in (0, 47) or abs(ex - ey * 4 / 3) < 1.5 or abs((63 - ex) - ey * 4 / 3) < 1.5:
            return base
        return WHITE
    if 100 <= x < 230 and y in range(28, 32):
        return WHITE
    if 100 <= x < 200 and y in range(40, 44):
        return (200, 230, 250)
    if 100 <= x < 215 and y in range(52, 56):
        return (200, 230, 250)
    return base


ABOUT_WIDTH, ABOUT_HEIGHT, ABOUT_BAND = 640, 512, 84
ABOUT_PLAIN = (248, 251, 255)


def about_pixel(x, y):
    """The About box's picture: a darkening-upwards band with an envelope and text strokes, a light line,
    then one plain colour."""
    if y < ABOUT_BAND:
        t = y / (ABOUT_BAND - 1)
        base = (0, int(96 + 32 * t), int(160 + 32 * t))
        ex, ey = x - 24, y - 14
        if 0 <= ex < 72 and 0 <= ey < 54:
            if ex in (0, 71) or ey in (0, 53) or abs(ex - ey * 4 / 3) < 1.5 or abs((71 - ex) - ey * 4 / 3) < 1.5:
                return (0, 96, 160)
            return WHITE
        if 116 <= x < 330 and 26 <= y < 31:
            return WHITE
        if 116 <= x < 280 and 40 <= y < 44:
            return (200, 230, 250)
        if 116 <= x < 305 and 52 <= y < 56:
            return (200, 230, 250)
        return base
    if y < ABOUT_BAND + 2:
        return (200, 230, 250)
    return ABOUT_PLAIN


def bmp8(path, width, height, pixel):
    """An 8 bpp picture with the palette of the colours it uses (at most 256)."""
    rows = [[pixel(x, y) for x in range(width)] for y in range(height)]
    palette = sorted({c for row in rows for c in row})
    if len(palette) > 256:
        raise ValueError("more than 256 colours")
    index = {c: i for i, c in enumerate(palette)}
    stride = (width + 3) // 4 * 4
    data = bytearray()
    for row in reversed(rows):
        data += bytes(index[c] for c in row) + bytes(stride - width)
    table = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    offset = 54 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(data), 2835, 2835, len(palette), 0)
    with open(path, "wb") as f:
        f.write(header + info + table + data)


MAGENTA = (255, 0, 255)


def small_envelope(color, size):
    """An envelope filling the cell but a one-pixel margin, with its flap drawn as a V."""
    def pixel(x, y):
        top, bottom, right = size // 4, size - size // 4, size - 1
        if not (1 <= x < right and top <= y < bottom):
            return None
        if x in (1, right - 1) or y in (top, bottom - 1):
            return color
        half = (right - 2) / 2
        if abs(abs(x - 1 - half) - (half - (y - top) * half / (bottom - top - 1) * 1.6)) < 0.8:
            return color
        return WHITE
    return pixel


def clip_mark(color, size):
    """A paper clip: two nested rounded loops drawn as outlines."""
    def pixel(x, y):
        outer = 2 <= x <= size - 4 and 1 <= y <= size - 2
        inner = 4 <= x <= size - 6 and 3 <= y <= size - 5
        if outer and (x in (2, size - 4) or y in (1, size - 2)):
            return color
        if inner and (x in (4, size - 6) or y == 3):
            return color
        return None
    return pixel


def importance_mark(color, size):
    def pixel(x, y):
        middle = size // 2
        if middle - 1 <= x <= middle and (1 <= y < size - 4 or size - 3 <= y < size - 1):
            return color
        return None
    return pixel


def cells(path, size, icons):
    def pixel(x, y):
        index, ix = divmod(x, size)
        value = icons[index](ix, y) if icons[index] else None
        return value if value else MAGENTA
    bmp(path, size * len(icons), size, pixel, 24)


def list_images(out):
    cells(os.path.join(out, "HeaderImages.bmp"), 12,
          [small_envelope((90, 90, 90), 12), importance_mark((200, 0, 0), 12), clip_mark((90, 90, 90), 12)])
    tints = [(230, 170, 0), (0, 90, 200), (0, 140, 60), (120, 120, 120), (200, 30, 30)]
    items = [small_envelope(tints[0], 16)] + [small_envelope(tints[i % 5], 16) for i in range(1, 5)]
    items.append(clip_mark((70, 70, 70), 16))
    items += [small_envelope(tints[i % 5], 16) for i in range(6, 19)]
    cells(os.path.join(out, "ItemImages.bmp"), 16, items)


def write_icon(path):
    size = 32
    pixels = bytearray()
    for y in reversed(range(size)):
        for x in range(size):
            value = export_icon((0, 90, 200))(x * 48 // size, y * 48 // size)
            r, g, b = value if value else (0, 0, 0)
            pixels += bytes((b, g, r, 255 if value else 0))
    mask = bytes(4 * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + pixels + mask
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, 1))
        f.write(struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22))
        f.write(image)


def main(out):
    os.makedirs(out, exist_ok=True)
    strip(os.path.join(out, "Toolbar.bmp"), toolbar_icons(1.0))
    strip(os.path.join(out, "ToolbarHot.bmp"), [i for i in toolbar_icons(1.35)])
    add, export, about, helpi = toolbar_icons(1.0)
    menu = [add, generic_icon((120, 120, 120)), export, exit_icon((200, 30, 30)), generic_icon((120, 120, 120)),
            about, helpi, home_icon((0, 120, 80)), None, None, None]
    strip(os.path.join(out, "MenuImages.bmp"), menu)
    bmp(os.path.join(out, "Banner.bmp"), 245, 80, banner_pixel, 24)
    bmp8(os.path.join(out, "AboutBack.bmp"), ABOUT_WIDTH, ABOUT_HEIGHT, about_pixel)
    png(os.path.join(out, "QuillmarBaner.png"), 245, 80, lambda x, y: banner_pixel(x, y) + (255,))
    write_icon(os.path.join(out, "Tovrane.ico"))
    list_images(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "app", "res"))
