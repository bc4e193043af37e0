#!/usr/bin/env python3
# Writes the images of the backstage print page and of the print preview into res/uilib:
# printbutton.png   32 x 32, the print page's Print button: a printer with a sheet coming out;
# printcollate.png  two 32 x 32 items: collated (rows of pages 1 2 3) and uncollated (rows 1 1 1, 2 2 2, 3 3 3);
# printorient.png   two 32 x 32 items: a portrait sheet and a landscape sheet;
# printrange.png    four 32 x 32 items: all pages (a stack), selection (a page with a marked block of lines),
#                   current page (a page with an arrow pointing at it), custom range (pages 1 to 3 with a bracket);
# printpaper.png    eight 32 x 32 items: other paper, then Letter, Tabloid, Legal, Executive, A3, A4, A5, each
#                   a sheet drawn in the paper's proportions and relative size;
# previewshadow.png 42 x 82, the preview page's shadow frame: two 42 x 41 states (other page, current page), a soft
#                   grey frame round a transparent page area with a one-pixel edge line;
# previewtoolbar.png and previewtoolbar.bmp (16 colours), 128 x 16, the preview toolbar's eight 16 x 16 images:
#                   print, next page, previous page, one page, zoom in, zoom out, close, two pages.
# previewcategory32.png, 256 x 32, and previewcategory16.png, 128 x 16, the ribbon's print-preview category, large and
#                   small, in the order of its buttons' images: print, close, zoom in, zoom out, one page, two
#                   pages, next page, previous page; shaded sheets and round badges drawn smooth at the edges.
# Standard library only; the output does not change between runs.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_foundation_fixtures import bmp, png  # noqa: E402

CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
DARK = (64, 64, 64)
GREY = (128, 128, 128)
SILVER = (192, 192, 192)
LINE = (150, 150, 150)
BLUE = (0, 0, 255)
NAVY = (0, 0, 128)
GREEN = (0, 128, 0)
RED = (255, 0, 0)
MAROON = (128, 0, 0)
TEAL = (0, 128, 128)
SELECTION = (120, 160, 230)

# The standard 16-colour palette of the toolbar bitmap; silver is its ground (the button face).
PALETTE = [BLACK, (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128), SILVER,
           GREY, RED, (0, 255, 0), (255, 255, 0), BLUE, (255, 0, 255), (0, 255, 255), WHITE]

DIGITS = {
    1: ['.#.', '##.', '.#.', '.#.', '###'],
    2: ['##.', '..#', '.#.', '#..', '###'],
    3: ['##.', '..#', '.#.', '..#', '##.'],
    '?': ['##.', '..#', '.#.', '...', '.#.'],
}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[CLEAR] * width for _ in range(height)]

    def put(self, x, y, colour, alpha=255):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = tuple(colour[:3]) + (alpha,)

    def fill(self, left, top, right, bottom, colour):
        for y in range(top, bottom):
            for x in range(left, right):
                self.put(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        for x in range(left, right):
            self.put(x, top, colour)
            self.put(x, bottom - 1, colour)
        for y in range(top, bottom):
            self.put(left, y, colour)
            self.put(right - 1, y, colour)

    def hline(self, left, right, y, colour):
        for x in range(left, right):
            self.put(x, y, colour)

    def vline(self, x, top, bottom, colour):
        for y in range(top, bottom):
            self.put(x, y, colour)

    def digit(self, value, left, top, colour):
        for dy, row in enumerate(DIGITS[value]):
            for dx, mark in enumerate(row):
                if mark == '#':
                    self.put(left + dx, top + dy, colour)

    def paste(self, other, left, top):
        for y in range(other.height):
            for x in range(other.width):
                if other.pixels[y][x][3]:
                    self.pixels[top + y][left + x] = other.pixels[y][x]


def strip(items):
    result = Canvas(sum(item.width for item in items), max(item.height for item in items))
    left = 0
    for item in items:
        result.paste(item, left, 0)
        left += item.width
    return result


def write_png(path, canvas):
    png(path, canvas.width, canvas.height, lambda x, y: canvas.pixels[y][x])


def nearest(colour):
    return min(range(len(PALETTE)), key=lambda i: (sum((a - b) ** 2 for a, b in zip(PALETTE[i], colour)), i))


def write_bmp16(path, canvas):
    def pixel(x, y):
        value = canvas.pixels[y][x]
        return nearest(value[:3]) if value[3] else PALETTE.index(SILVER)

    bmp(path, canvas.width, canvas.height, pixel, 4, PALETTE)


# ---- Sheets ----

def sheet(c, left, top, right, bottom, lines=True, fold=4):
    """A white sheet with a dark edge, a folded top-right corner and grey text lines."""
    c.fill(left, top, right, bottom, WHITE)
    c.frame(left, top, right, bottom, DARK)
    corner = right - 1 - fold
    for i in range(fold + 1):
        # Above the diagonal the corner is cut away; below it lies the folded-over flap.
        for x in range(corner + i + 1, right):
            c.put(x, top + i, CLEAR)
        c.put(corner + i, top + i, DARK)
        for x in range(corner + 1, corner + i):
            c.put(x, top + i, SILVER)
    c.vline(corner, top, top + fold + 1, DARK)
    c.hline(corner, right, top + fold, DARK)
    if lines:
        for y in range(top + 3, bottom - 2, 2):
            c.hline(left + 2, (corner - 1) if y <= top + fold else right - 2, y, LINE)


def small_page(c, left, top, right, bottom, value=None):
    c.fill(left, top, right, bottom, WHITE)
    c.frame(left, top, right, bottom, DARK)
    if value is not None:
        c.digit(value, (left + right - 3) // 2, (top + bottom - 5) // 2, BLACK)


# ---- Backstage print page (32 x 32) ----

def printer(c, left, top, scale):
    """A printer: sheet behind, body, output slot and a sheet coming out; scale 2 for 32 pixels, 1 for 16."""
    s = scale
    # The sheet fed at the back.
    c.fill(left + 4 * s, top, left + 12 * s, top + 6 * s, WHITE)
    c.frame(left + 4 * s, top, left + 12 * s, top + 6 * s, DARK)
    # The body.
    c.fill(left + 1, top + 5 * s, left + 16 * s - 1, top + 12 * s, SILVER)
    c.frame(left, top + 5 * s, left + 16 * s, top + 12 * s, DARK)
    c.hline(left + 1, left + 16 * s - 1, top + 5 * s + 1, WHITE)
    c.fill(left + 12 * s, top + 7 * s, left + 14 * s, top + 7 * s + s, GREEN)
    # The slot and the printed sheet.
    c.hline(left + 2 * s, left + 14 * s, top + 10 * s, DARK)
    c.fill(left + 3 * s, top + 10 * s + 1, left + 13 * s, top + 16 * s, WHITE)
    c.frame(left + 3 * s, top + 10 * s, left + 13 * s, top + 16 * s, DARK)
    for y in range(top + 12 * s, top + 16 * s - 1, 2):
        c.hline(left + 5 * s, left + 11 * s, y, LINE if s > 1 else BLACK)


def print_button():
    c = Canvas(32, 32)
    printer(c, 0, 0, 2)
    return c


def collation(collated):
    c = Canvas(32, 32)
    for row in range(3):
        for column in range(3):
            left, top = 1 + column * 10, 1 + row * 10
            small_page(c, left, top, left + 9, top + 9, column + 1 if collated else row + 1)
    return c


def orientation(portrait):
    c = Canvas(32, 32)
    if portrait:
        sheet(c, 7, 2, 25, 30)
    else:
        sheet(c, 2, 7, 30, 25)
    return c


def all_pages():
    c = Canvas(32, 32)
    for i in (2, 1, 0):
        sheet(c, 4 + 4 * i, 1 + 3 * i, 22 + 4 * i, 25 + 3 * i, lines=(i == 0))
    return c


def selection():
    c = Canvas(32, 32)
    sheet(c, 6, 2, 26, 30)
    c.fill(8, 10, 24, 20, SELECTION)
    for y in range(11, 20, 2):
        c.hline(9, 23, y, NAVY)
    c.frame(7, 9, 25, 21, BLUE)
    return c


def current_page():
    c = Canvas(32, 32)
    sheet(c, 10, 2, 30, 30)
    # An arrow pointing at the page from the left.
    c.fill(1, 15, 5, 18, GREEN)
    for i in range(5):
        c.vline(5 + i, 12 + i, 21 - i, GREEN)
    return c


def custom_range():
    c = Canvas(32, 32)
    for i, value in enumerate((1, 2, 3)):
        left = 1 + 10 * i
        small_page(c, left, 6, left + 9, 19, value)
    # A bracket under the pages joining the first and the last.
    c.vline(5, 21, 25, BLUE)
    c.vline(25, 21, 25, BLUE)
    c.hline(5, 26, 24, BLUE)
    c.vline(15, 24, 28, BLUE)
    return c


# Paper sizes in millimetres: other (no size of its own), Letter, Tabloid, Legal, Executive, A3, A4, A5.
PAPERS = [None, (216, 279), (279, 432), (216, 356), (184, 267), (297, 420), (210, 297), (148, 210)]


def paper(size):
    c = Canvas(32, 32)
    if size is None:
        sheet(c, 9, 5, 23, 27, lines=False)
        c.digit('?', 15, 14, GREY)
        return c
    scale = 30.0 / 432
    width, height = max(8, round(size[0] * scale)), max(10, round(size[1] * scale))
    left, top = (32 - width) // 2, 31 - height
    sheet(c, left, top, left + width, top + height)
    return c


def shadow_state(current):
    """One 42 x 41 state of the shadow frame: the page area (10, 7) .. (33, 29) stays transparent."""
    c = Canvas(42, 41)
    left, top, right, bottom = 10, 7, 33, 29
    edge = (80, 120, 190) if current else (110, 110, 110)
    reach = 9.0
    for y in range(41):
        for x in range(42):
            if left <= x < right and top <= y < bottom:
                continue
            # Distance from the page moved one pixel right and two down: the light comes from the upper left.
            dx = max(left + 1 - x, 0, x - (right + 1 - 1))
            dy = max(top + 2 - y, 0, y - (bottom + 2 - 1))
            distance = (dx * dx + dy * dy) ** 0.5
            strength = max(0.0, 1.0 - distance / reach)
            alpha = int(round(150 * strength * strength))
            if alpha > 0:
                c.put(x, y, (0, 0, 0), alpha)
    # The edge line right round the page.
    for x in range(left - 1, right + 1):
        c.put(x, top - 1, edge, 255)
        c.put(x, bottom, edge, 255)
    for y in range(top - 1, bottom + 1):
        c.put(left - 1, y, edge, 255)
        c.put(right, y, edge, 255)
    return c


def preview_shadow():
    c = Canvas(42, 82)
    c.paste(shadow_state(False), 0, 0)
    c.paste(shadow_state(True), 0, 41)
    return c


# ---- Print preview toolbar (16 x 16) ----

def icon_page(c, left, top, right, bottom):
    c.fill(left, top, right, bottom, WHITE)
    c.frame(left, top, right, bottom, BLACK)
    for y in range(top + 2, bottom - 1, 2):
        c.hline(left + 2, right - 2, y, GREY)


def tb_print():
    c = Canvas(16, 16)
    printer(c, 0, 0, 1)
    return c


def tb_arrow(right):
    c = Canvas(16, 16)
    icon_page(c, 1, 1, 11, 15)
    # A navy triangle over the page, pointing right or left.
    for i in range(6):
        x = 8 + i if right else 14 - i
        c.vline(x, 8 - (5 - i), 9 + (5 - i), NAVY)
    return c


def tb_one_page():
    c = Canvas(16, 16)
    icon_page(c, 3, 1, 13, 15)
    return c


def tb_two_pages():
    c = Canvas(16, 16)
    icon_page(c, 0, 2, 8, 14)
    icon_page(c, 8, 2, 16, 14)
    return c


def magnifier(plus):
    c = Canvas(16, 16)
    centre, radius = (6.0, 6.0), 5.0
    for y in range(16):
        for x in range(16):
            d = ((x - centre[0]) ** 2 + (y - centre[1]) ** 2) ** 0.5
            if d <= radius - 1.0:
                c.put(x, y, WHITE)
            elif d <= radius + 0.5:
                c.put(x, y, BLACK)
    for i in range(5):
        c.put(10 + i, 10 + i, MAROON)
        c.put(11 + i, 10 + i, MAROON)
    c.hline(4, 9, 6, BLACK)
    if plus:
        c.vline(6, 4, 9, BLACK)
    return c


def tb_close():
    c = Canvas(16, 16)
    icon_page(c, 1, 1, 13, 15)
    for i in range(8):
        for x in (5 + i, 6 + i):
            c.put(x, 5 + i, RED)
        for x in (12 - i, 13 - i):
            c.put(x, 5 + i, RED)
    return c


def preview_toolbar():
    return strip([tb_print(), tb_arrow(True), tb_arrow(False), tb_one_page(), magnifier(True), magnifier(False),
                  tb_close(), tb_two_pages()])


# ---- Print preview ribbon category (32 x 32 and 16 x 16), smooth edges ----

def blend(c, x, y, colour, alpha):
    """Lays colour over the pixel at x, y with coverage alpha (0 to 1)."""
    if not (0 <= x < c.width and 0 <= y < c.height) or alpha <= 0:
        return
    under = c.pixels[y][x]
    a0 = under[3] / 255.0
    a = alpha + a0 * (1 - alpha)
    if a <= 0:
        return
    mixed = tuple(int(round((colour[i] * alpha + under[i] * a0 * (1 - alpha)) / a)) for i in range(3))
    c.pixels[y][x] = mixed + (int(round(a * 255)),)


def shape(c, inside, colour_at, box):
    """Fills the points where inside(x, y) holds, 4 x 4 samples a pixel, in colour_at(x, y)."""
    left, top, right, bottom = box
    for y in range(max(0, int(top)), min(c.height, int(bottom) + 1)):
        for x in range(max(0, int(left)), min(c.width, int(right) + 1)):
            hits = sum(1 for i in range(4) for j in range(4) if inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4))
            if hits:
                blend(c, x, y, colour_at(x + 0.5, y + 0.5), hits / 16.0)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def rounded(left, top, right, bottom, radius):
    def inside(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return False
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    return inside


def shaded_sheet(c, left, top, right, bottom, scale):
    """A white sheet shading to pale grey, a soft shadow, a rounded grey edge, a folded corner and text lines."""
    s = scale
    shape(c, rounded(left + s, top + s, right + s, bottom + s, 1.5 * s), lambda x, y: (0, 0, 0),
          (left, top, right + 2 * s, bottom + 2 * s))
    for y in range(c.height):
        for x in range(c.width):
            px = c.pixels[y][x]
            if px[3] and px[:3] == (0, 0, 0):
                c.pixels[y][x] = px[:3] + (px[3] * 45 // 255,)
    fold = 4 * s
    def body(x, y):
        return rounded(left, top, right, bottom, 1.2 * s)(x, y) and (x - (right - fold)) + (top + fold - y) <= fold
    shape(c, body, lambda x, y: (112, 112, 112), (left, top, right, bottom))
    inner = lambda x, y: (rounded(left + 1, top + 1, right - 1, bottom - 1, 0.8 * s)(x, y) and
                          (x - (right - fold)) + (top + fold - y) <= fold - 1.4)
    shape(c, inner, lambda x, y: mix((255, 255, 255), (226, 230, 236), (y - top) / max(1, bottom - top)),
          (left, top, right, bottom))
    flap = lambda x, y: right - fold <= x and y <= top + fold and (x - (right - fold)) + (top + fold - y) <= fold
    shape(c, flap, lambda x, y: mix((236, 236, 236), (190, 194, 200), (x - right + fold) / fold),
          (right - fold, top, right, top + fold))
    step = 2 * s if s > 1 else 2
    for y in range(top + 3 * s + 1, bottom - 2 * s, step):
        end = right - fold - s if y < top + fold + s else right - 2 * s
        for x in range(left + 2 * s, end):
            blend(c, x, y, (150, 160, 175), 0.8)


def badge(c, cx, cy, radius, light, dark):
    """A round badge, light at the top shading to dark, with a thin darker rim."""
    shape(c, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2,
          lambda x, y: mix(dark, (0, 0, 0), 0.25), (cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1))
    r = radius - 0.9
    shape(c, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r ** 2,
          lambda x, y: mix(light, dark, (y - cy + r) / (2 * r)), (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))


def white_x(c, cx, cy, half, width):
    def inside(x, y):
        dx, dy = x - cx, y - cy
        return abs(dx) <= half and abs(dy) <= half and (abs(dx - dy) <= width or abs(dx + dy) <= width)
    shape(c, inside, lambda x, y: (255, 255, 255), (cx - half - 1, cy - half - 1, cx + half + 1, cy + half + 1))


def white_triangle(c, cx, cy, size, right):
    def inside(x, y):
        dx = (x - cx) if right else (cx - x)
        return -size * 0.6 <= dx and abs(y - cy) <= (size * 0.6 - dx) * 0.95
    shape(c, inside, lambda x, y: (255, 255, 255), (cx - size, cy - size, cx + size, cy + size))


def lens(c, cx, cy, radius, plus, scale):
    s = scale
    # The handle, a brown bar shading along its length.
    def handle(x, y):
        u = ((x - cx) + (y - cy)) / 1.4142
        v = ((x - cx) - (y - cy)) / 1.4142
        return radius * 0.85 <= u <= radius * 2.1 and abs(v) <= 1.6 * s
    shape(c, handle, lambda x, y: mix((176, 112, 60), (96, 52, 20), ((x - cx) + (y - cy)) / (4 * radius)),
          (cx, cy, c.width, c.height))
    # The rim and the glass, pale blue with a highlight at the top left.
    shape(c, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2, lambda x, y: (70, 78, 92),
          (cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1))
    r = radius - 1.3 * s
    shape(c, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r ** 2,
          lambda x, y: mix((250, 253, 255), (182, 212, 240), ((x - cx) + (y - cy) + 2 * r) / (4 * r)),
          (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))
    arm = r * 0.55
    bar = 0.75 * s
    shape(c, lambda x, y: abs(y - cy) <= bar and abs(x - cx) <= arm, lambda x, y: (30, 60, 120),
          (cx - arm - 1, cy - bar - 1, cx + arm + 1, cy + bar + 1))
    if plus:
        shape(c, lambda x, y: abs(x - cx) <= bar and abs(y - cy) <= arm, lambda x, y: (30, 60, 120),
              (cx - bar - 1, cy - arm - 1, cx + bar + 1, cy + arm + 1))


def category_image(kind, size):
    s = size // 16
    c = Canvas(size, size)
    if kind == 'print':
        printer(c, 0, 0, s)
    elif kind == 'close':
        shaded_sheet(c, 2 * s, 1 * s, 12 * s, 14 * s, s)
        badge(c, 11 * s, 11 * s, 4.6 * s, (246, 120, 100), (190, 30, 20))
        white_x(c, 11 * s, 11 * s, 2.2 * s, 0.55 * s + 0.25)
    elif kind in ('zoomin', 'zoomout'):
        shaded_sheet(c, 1 * s, 1 * s, 11 * s, 14 * s, s)
        lens(c, 9 * s, 8 * s, 4.6 * s, kind == 'zoomin', s)
    elif kind == 'one':
        shaded_sheet(c, 3 * s, 1 * s, 13 * s, 15 * s - 1, s)
    elif kind == 'two':
        shaded_sheet(c, 0, 2 * s, 8 * s - 1, 13 * s, s)
        shaded_sheet(c, 8 * s, 2 * s, 16 * s - 2, 13 * s, s)
    elif kind in ('next', 'previous'):
        shaded_sheet(c, 2 * s, 1 * s, 12 * s, 14 * s, s)
        badge(c, 11 * s, 11 * s, 4.6 * s, (120, 176, 246), (26, 84, 186))
        white_triangle(c, 11 * s + (0.4 * s if kind == 'next' else -0.4 * s), 11 * s, 2.8 * s, kind == 'next')
    return c


PREVIEW_CATEGORY = ['print', 'close', 'zoomin', 'zoomout', 'one', 'two', 'next', 'previous']


def preview_category(size):
    return strip([category_image(kind, size) for kind in PREVIEW_CATEGORY])


if __name__ == '__main__':
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'uilib')
    write_png(os.path.join(out, 'printbutton.png'), print_button())
    write_png(os.path.join(out, 'printcollate.png'), strip([collation(True), collation(False)]))
    write_png(os.path.join(out, 'printorient.png'), strip([orientation(True), orientation(False)]))
    write_png(os.path.join(out, 'printrange.png'), strip([all_pages(), selection(), current_page(), custom_range()]))
    write_png(os.path.join(out, 'printpaper.png'), strip([paper(size) for size in PAPERS]))
    write_png(os.path.join(out, 'previewshadow.png'), preview_shadow())
    toolbar = preview_toolbar()
    write_png(os.path.join(out, 'previewtoolbar.png'), toolbar)
    write_bmp16(os.path.join(out, 'previewtoolbar.bmp'), toolbar)
    write_png(os.path.join(out, 'previewcategory32.png'), preview_category(32))
    write_png(os.path.join(out, 'previewcategory16.png'), preview_category(16))
