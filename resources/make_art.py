#!/usr/bin/env python3
"""Draws the program's artwork: the window picture BITMAP0 (153 x 153,
24-bit, bottom-up, uncompressed) and the icon ICON0 (32 x 32, 256 colours),
from one vector design, so the files can be made afresh at every build; and
the same design as a PNG image of any size, the icon of the desktop entry.

usage: make_art.py BITMAP_FILE ICON_FILE
       make_art.py --png SIZE PNG_FILE
"""
import struct
import sys
import zlib

BACK_TOP = (42, 111, 151)
BACK_BOTTOM = (18, 40, 82)
PAGE = (255, 255, 255)
FOLD = (200, 210, 222)
LINE = (150, 160, 175)
ARROW = (240, 138, 36)
OUTLINE = (30, 30, 40)


def design(u, v):
    """The colour at (u, v), both from 0 to 1, v growing downwards."""
    # A down arrow: the version goes down.
    if 0.66 <= u <= 0.80 and 0.46 <= v <= 0.70:
        return ARROW
    if 0.70 <= v <= 0.92 and abs(u - 0.73) <= (0.92 - v) * 0.85:
        return ARROW
    # A page with a folded corner and lines of text.
    if 0.20 <= u <= 0.68 and 0.10 <= v <= 0.84:
        fold = (u - 0.56) - (v - 0.10)
        if fold > 0.0:
            return BACK_TOP if v < 0.5 else BACK_BOTTOM
        if fold > -0.02:
            return OUTLINE
        if u >= 0.56 and v <= 0.22:
            return FOLD
        if 0.26 <= u <= 0.62 and 0.28 <= v <= 0.78:
            row = (v - 0.28) / 0.07
            if row - int(row) < 0.45 and not (int(row) % 3 == 2 and u > 0.50):
                return LINE
        return PAGE
    mix = v
    return tuple(round(t + (b - t) * mix) for t, b in zip(BACK_TOP, BACK_BOTTOM))


def render(size):
    return [[design((x + 0.5) / size, (y + 0.5) / size) for x in range(size)]
            for y in range(size)]


def bitmap(size):
    rows = render(size)
    stride = (size * 3 + 3) & ~3
    pixels = b''
    for row in reversed(rows):  # bottom-up
        line = b''.join(bytes((b, g, r)) for r, g, b in row)
        pixels += line + b'\0' * (stride - len(line))
    info = struct.pack('<IiiHHIIiiII', 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def palette():
    """A 6 x 6 x 6 colour cube and 40 greys: 256 entries."""
    colours = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    colours += [(round(i * 255 / 39),) * 3 for i in range(40)]
    return colours


def nearest(colours, colour):
    return min(range(len(colours)),
               key=lambda i: sum((a - b) ** 2 for a, b in zip(colours[i], colour)))


def icon(size):
    colours = palette()
    rows = render(size)
    xor = b''.join(bytes(nearest(colours, c) for c in row) for row in reversed(rows))
    mask = b'\0' * (size * ((size + 31) // 32) * 4)  # every pixel opaque
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 8, 0, len(xor) + len(mask),
                       0, 0, 256, 0)
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in colours)
    image = info + table + xor + mask
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', size, size, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def png(size):
    """An 8-bit RGB image, every row unfiltered."""
    rows = b''.join(b'\0' + b''.join(bytes(c) for c in row) for row in render(size))

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data)))
    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
            + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


def main():
    if sys.argv[1] == '--png':
        size, png_file = int(sys.argv[2]), sys.argv[3]
        with open(png_file, 'wb') as out:
            out.write(png(size))
        return
    bitmap_file, icon_file = sys.argv[1:3]
    with open(bitmap_file, 'wb') as out:
        out.write(bitmap(153))
    with open(icon_file, 'wb') as out:
        out.write(icon(32))


if __name__ == '__main__':
    main()
