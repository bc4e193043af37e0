#!/usr/bin/env python3
# Writes the calculator's key faces into res/uilib/calckeys.png: 36 images of 25 x 20 in one strip (RGBA, black
# glyphs on a transparent ground; the calculator recolours the black). Order: the digits 0 to 9, then CE, C, MC,
# MR, M+, +, -, multiply, divide, sign, point, square root, %, =, 1/x, backspace, sin, cos, tan, x squared,
# x cubed, e to the x, ten to the x, ln, log, pi.
import os

from make_fonttype_images import write_png

W, H, COUNT = 25, 20, 36

# 5 x 7 letters, '#' inked.
FONT = {
    '0': ['.###.', '#...#', '#..##', '#.#.#', '##..#', '#...#', '.###.'],
    '1': ['..#..', '.##..', '..#..', '..#..', '..#..', '..#..', '.###.'],
    '2': ['.###.', '#...#', '....#', '...#.', '..#..', '.#...', '#####'],
    '3': ['####.', '....#', '....#', '.###.', '....#', '....#', '####.'],
    '4': ['...#.', '..##.', '.#.#.', '#..#.', '#####', '...#.', '...#.'],
    '5': ['#####', '#....', '####.', '....#', '....#', '#...#', '.###.'],
    '6': ['..##.', '.#...', '#....', '####.', '#...#', '#...#', '.###.'],
    '7': ['#####', '....#', '...#.', '..#..', '.#...', '.#...', '.#...'],
    '8': ['.###.', '#...#', '#...#', '.###.', '#...#', '#...#', '.###.'],
    '9': ['.###.', '#...#', '#...#', '.####', '....#', '...#.', '.##..'],
    'C': ['.###.', '#...#', '#....', '#....', '#....', '#...#', '.###.'],
    'E': ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
    'M': ['#...#', '##.##', '#.#.#', '#.#.#', '#...#', '#...#', '#...#'],
    'R': ['####.', '#...#', '#...#', '####.', '#.#..', '#..#.', '#...#'],
    '+': ['.....', '..#..', '..#..', '#####', '..#..', '..#..', '.....'],
    '-': ['.....', '.....', '.....', '#####', '.....', '.....', '.....'],
    '*': ['.....', '#...#', '.#.#.', '..#..', '.#.#.', '#...#', '.....'],
    ':': ['.....', '..#..', '.....', '#####', '.....', '..#..', '.....'],
    '~': ['..#..', '..#..', '#####', '..#..', '..#..', '.....', '#####'],
    '.': ['.....', '.....', '.....', '.....', '.....', '.##..', '.##..'],
    '%': ['##...', '##..#', '...#.', '..#..', '.#...', '#..##', '...##'],
    '=': ['.....', '.....', '#####', '.....', '#####', '.....', '.....'],
    '/': ['....#', '....#', '...#.', '..#..', '.#...', '#....', '#....'],
    'x': ['.....', '.....', '#...#', '.#.#.', '..#..', '.#.#.', '#...#'],
    '<': ['.....', '..#..', '.#...', '#####', '.#...', '..#..', '.....'],
    's': ['.....', '.....', '.####', '#....', '.###.', '....#', '####.'],
    'i': ['..#..', '.....', '.##..', '..#..', '..#..', '..#..', '.###.'],
    'n': ['.....', '.....', '####.', '#...#', '#...#', '#...#', '#...#'],
    'c': ['.....', '.....', '.###.', '#....', '#....', '#...#', '.###.'],
    'o': ['.....', '.....', '.###.', '#...#', '#...#', '#...#', '.###.'],
    't': ['.#...', '.#...', '####.', '.#...', '.#...', '.#..#', '..##.'],
    'a': ['.....', '.....', '.###.', '....#', '.####', '#...#', '.####'],
    'e': ['.....', '.....', '.###.', '#...#', '#####', '#....', '.###.'],
    'l': ['.##..', '..#..', '..#..', '..#..', '..#..', '..#..', '.###.'],
    'g': ['.....', '.####', '#...#', '#...#', '.####', '....#', '.###.'],
    'p': ['.....', '#####', '.#.#.', '.#.#.', '.#.#.', '.#.#.', '.#..#'],
}

# 3 x 4 raised marks.
SMALL = {
    '2': ['##.', '..#', '.#.', '###'],
    '3': ['##.', '.##', '..#', '##.'],
    'x': ['#.#', '.#.', '.#.', '#.#'],
}

# Labels: one character is drawn twice as large; '^' raises the next character.
LABELS = ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'CE', 'C', 'MC', 'MR', 'M+', '+', '-', '*', ':', '~',
          '.', 'ROOT', '%', '=', '1/x', 'BACK', 'sin', 'cos', 'tan', 'x^2', 'x^3', 'e^x', '10^x', 'ln', 'log', 'p']


def blank():
    return [[False] * W for _ in range(H)]


def ink(p, x, y):
    if 0 <= x < W and 0 <= y < H:
        p[y][x] = True


def put(p, rows, x, y, scale=1):
    for dy, row in enumerate(rows):
        for dx, mark in enumerate(row):
            if mark == '#':
                for sy in range(scale):
                    for sx in range(scale):
                        ink(p, x + dx * scale + sx, y + dy * scale + sy)


def line(p, x0, y0, x1, y1):
    steps = max(abs(x1 - x0), abs(y1 - y0))
    for i in range(steps + 1):
        ink(p, x0 + round((x1 - x0) * i / steps), y0 + round((y1 - y0) * i / steps))


def root():
    # A radical sign over a short bar.
    p = blank()
    line(p, 4, 11, 6, 10)
    line(p, 6, 10, 9, 16)
    line(p, 9, 16, 13, 3)
    line(p, 13, 3, 21, 3)
    line(p, 13, 4, 21, 4)
    line(p, 9, 15, 13, 4)
    return p


def back():
    # A left arrow with a bold head.
    p = blank()
    for y in (9, 10):
        line(p, 5, y, 20, y)
    for i in range(5):
        line(p, 5 + i, 9 - i, 5 + i, 10 + i)
    return p


def text(label):
    parts = []
    raised = False
    for ch in label:
        if ch == '^':
            raised = True
            continue
        parts.append((ch, raised))
        raised = False
    width = sum(4 if up else 6 for _, up in parts) - 1
    p = blank()
    x = (W - width) // 2
    for ch, up in parts:
        if up:
            put(p, SMALL[ch], x, 5)
            x += 4
        else:
            put(p, FONT[ch], x, 7)
            x += 6
    return p


def face(label):
    if label == 'ROOT':
        return root()
    if label == 'BACK':
        return back()
    if len(label) == 1:
        p = blank()
        put(p, FONT[label], (W - 10) // 2, (H - 14) // 2, 2)
        return p
    return text(label)


def strip():
    images = [face(label) for label in LABELS]
    assert len(images) == COUNT
    return [[(0, 0, 0) if px else None for image in images for px in image[y]] for y in range(H)]


if __name__ == '__main__':
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res', 'uilib')
    write_png(os.path.join(out, 'calckeys.png'), strip())
