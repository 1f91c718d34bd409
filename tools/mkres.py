#!/usr/bin/env python3
"""Draws the program's pictures and writes them into res/.

    python3 tools/mkres.py [OUTDIR]     (default: res/ beside this folder)

res/btn1.bmp  face of the screen button whose screen is in view: a sunken
              frame around a red sun over a blue sea, under a yellow sky.
res/btn2.bmp  face of every other screen button: a raised frame around a
              grey night field with a yellow crescent moon and white stars.
res/zvicon.ico the program's icon: a display on a stand, 32 x 32, 16 colours.

The bitmaps are 20 x 20, 24 bits per pixel, uncompressed (file header,
40-byte BITMAPINFOHEADER, rows of 60 bytes, bottom row first).  The frames
are drawn pixel-exact because the tests read them; the rest is free.
The generated files are kept in the repository, so the build needs no Python.
Only the standard library is used.
"""

import os
import struct
import sys

# ---- colours (red, green, blue) ------------------------------------------
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (156, 156, 156)        # night field of BTN2, fixed
RED = (255, 0, 0)
DARK_RED = (192, 0, 0)
YELLOW = (255, 255, 0)
PALE_YELLOW = (255, 255, 160)
ORANGE = (255, 160, 0)
BLUE = (0, 0, 255)
NAVY = (0, 0, 160)
LIGHT_BLUE = (64, 128, 255)

SIZE = 20


class Canvas:
    """A width x height picture of (r, g, b) tuples, row 0 at the top."""

    def __init__(self, width, height, fill):
        self.width = width
        self.height = height
        self.px = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills x0..x1, y0..y1, both ends included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def disc(self, cx, cy, r, colour, clip=None):
        """Fills the pixels whose centres lie within r of (cx, cy)."""
        for y in range(self.height):
            for x in range(self.width):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    if clip is None or clip(x, y):
                        self.put(x, y, colour)


def bevel(c, width, light_top_left):
    """A 3-D frame `width` pixels deep along the picture's edges.

    The top and left edges take one colour, the bottom and right the other;
    where they meet (top-right and bottom-left corners) the split is the
    diagonal the system's own 3-D edges use: a frame pixel belongs to the
    top/left side when x + y <= size - 2.
    """
    top_left = WHITE if light_top_left else BLACK
    bottom_right = BLACK if light_top_left else WHITE
    n = c.width
    for y in range(n):
        for x in range(n):
            depth = min(x, y, n - 1 - x, n - 1 - y)
            if depth >= width:
                continue
            on_top_left = (x < width or y < width) and x + y <= n - 2
            c.put(x, y, top_left if on_top_left else bottom_right)


def draw_btn1():
    """Day: a red sun over a blue sea with red glints, under a yellow sky."""
    c = Canvas(SIZE, SIZE, YELLOW)
    horizon = 12                      # first row of the sea
    # The sun with a thin orange rim, standing clear of the horizon.
    c.disc(10, 7, 4.3, ORANGE)
    c.disc(10, 7, 3.7, RED)
    # The sea, lighter near the horizon.
    c.rect(0, horizon, SIZE - 1, SIZE - 1, BLUE)
    c.rect(0, horizon, SIZE - 1, horizon, LIGHT_BLUE)
    c.rect(0, horizon + 4, SIZE - 1, SIZE - 1, NAVY)
    # The sun's reflection: red glints that break up towards the viewer.
    glints = [
        (horizon + 1, 8, 11),
        (horizon + 2, 9, 10),
        (horizon + 3, 6, 8), (horizon + 3, 11, 13),
        (horizon + 5, 4, 5), (horizon + 5, 9, 10), (horizon + 5, 14, 15),
    ]
    for y, x0, x1 in glints:
        c.rect(x0, y, x1, y, RED)
    bevel(c, 2, light_top_left=False)   # sunken
    return c


def draw_btn2():
    """Night: a yellow crescent moon and a few white stars on grey."""
    c = Canvas(SIZE, SIZE, GREY)
    # The crescent: a disc less a disc shifted up and to the right.
    c.disc(9, 10, 6.0, YELLOW,
           clip=lambda x, y: (x + 0.5 - 12.0) ** 2 + (y + 0.5 - 8.0) ** 2 > 5.2 ** 2)
    # Stars: two small crosses and a few single pixels.
    for sx, sy in [(15, 4), (16, 14)]:
        for dx, dy in [(0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)]:
            c.put(sx + dx, sy + dy, WHITE)
    for sx, sy in [(9, 2), (17, 9), (12, 17), (2, 17)]:
        c.put(sx, sy, WHITE)
    bevel(c, 1, light_top_left=True)    # raised
    return c


def bmp24(c):
    """The canvas as a 24-bit uncompressed BMP file."""
    row_bytes = (c.width * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(c.height - 1, -1, -1):          # bottom row first
        row = bytearray()
        for r, g, b in c.px[y]:
            row += bytes((b, g, r))
        row += b"\0" * (row_bytes - len(row))
        pixels += row
    info = struct.pack("<IiiHHIIiiII", 40, c.width, c.height, 1, 24, 0,
                       len(pixels), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return head + info + pixels


# ---- the icon ------------------------------------------------------------

# The standard 16-colour palette, in the order the system uses.
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
CLEAR = None                    # transparent pixel of the icon


def draw_icon():
    """A display on a stand: light grey case, teal screen, grey foot."""
    k, dg, lg, w = PALETTE16[0], PALETTE16[8], PALETTE16[7], PALETTE16[15]
    teal, cyan, navy = PALETTE16[6], PALETTE16[14], PALETTE16[4]
    green = PALETTE16[10]
    c = Canvas(32, 32, CLEAR)
    # Case with a black outline, lit from the top left.
    c.rect(1, 2, 30, 23, k)
    c.rect(2, 3, 29, 22, lg)
    c.rect(2, 3, 29, 3, w)
    c.rect(2, 3, 2, 22, w)
    c.rect(3, 22, 29, 22, dg)
    c.rect(29, 4, 29, 22, dg)
    # Screen, set in a dark rim.
    c.rect(4, 5, 27, 19, dg)
    c.rect(5, 6, 27, 19, w)
    c.rect(5, 6, 26, 18, navy)
    c.rect(6, 7, 25, 17, teal)
    # What the screen shows: a title bar and a few lines of text.
    c.rect(7, 8, 24, 9, navy)
    c.rect(22, 8, 23, 9, w)
    for y, x1 in [(11, 20), (13, 23), (15, 17)]:
        c.rect(8, y, x1, y, cyan)
    # A glare on the glass.
    c.put(25, 7, w)
    c.put(24, 7, cyan)
    c.put(25, 8, cyan)
    # Power light.
    c.put(26, 21, green)
    c.rect(23, 21, 24, 21, dg)
    # Neck and foot.
    c.rect(12, 24, 19, 26, k)
    c.rect(13, 24, 18, 25, dg)
    c.rect(13, 24, 14, 25, lg)
    c.rect(7, 26, 24, 29, k)
    c.rect(8, 27, 23, 28, lg)
    c.rect(8, 27, 23, 27, w)
    c.rect(9, 28, 23, 28, dg)
    c.rect(8, 28, 8, 28, lg)
    return c


def ico16(c):
    """The canvas as an ICO file with one 32 x 32 image in 16 colours."""
    index = {colour: i for i, colour in enumerate(PALETTE16)}
    xor = bytearray()
    mask = bytearray()
    for y in range(c.height - 1, -1, -1):          # bottom row first
        nibbles = [0 if p is CLEAR else index[p] for p in c.px[y]]
        for i in range(0, c.width, 2):
            xor.append(nibbles[i] << 4 | nibbles[i + 1])
        bits = 0
        for x, p in enumerate(c.px[y]):
            if p is CLEAR:
                bits |= 0x80000000 >> x
        mask += struct.pack(">I", bits)             # rows of 32 bits each
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE16)
    info = struct.pack("<IiiHHIIiiII", 40, c.width, c.height * 2, 1, 4, 0,
                       len(xor) + len(mask), 0, 0, 0, 0)
    image = info + palette + bytes(xor) + bytes(mask)
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", c.width, c.height, 16, 0, 1, 4,
                        len(image), 6 + 16)
    return head + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "res")
    os.makedirs(out, exist_ok=True)
    files = {
        "btn1.bmp": bmp24(draw_btn1()),
        "btn2.bmp": bmp24(draw_btn2()),
        "zvicon.ico": ico16(draw_icon()),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
