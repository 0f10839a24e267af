"""Screenshots with xwd, read for pixels: the client area of one window, or
the whole screen, as an image of (red, green, blue) pixels."""

import struct
import subprocess
from pathlib import Path


class Image:
    def __init__(self, width, height, pixels, xwd=b""):
        self.width, self.height = width, height
        self._pixels = pixels  # rows of (r, g, b) tuples
        self.xwd = xwd

    def pixel(self, x, y):
        return self._pixels[y][x]

    def crop(self, left, top, width, height):
        # Clipped to the image, as a window smaller than expected must not
        # look like a picture with holes.
        rows = [row[left:left + width] for row in self._pixels[top:top + height]]
        return Image(len(rows[0]) if rows else 0, len(rows), rows)

    def save_png(self, path: Path):
        subprocess.run(["convert", "xwd:-", f"png:{path}"], input=self.xwd, check=True)

    def points(self, wanted):
        """Every (x, y) whose pixel wanted picks."""
        return [(x, y) for y in range(self.height) for x in range(self.width)
                if wanted(self._pixels[y][x])]


def _parse_xwd(data: bytes) -> Image:
    fields = struct.unpack(">25I", data[:100])
    header_size, byte_order, bits_per_pixel, bytes_per_line = fields[0], fields[7], fields[11], fields[12]
    masks, colours = fields[14:17], fields[19]
    width, height = fields[4], fields[5]
    if bits_per_pixel not in (24, 32):
        raise ValueError(f"unsupported xwd depth {bits_per_pixel}")
    order = "little" if byte_order == 0 else "big"
    step = bits_per_pixel // 8
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    start = header_size + 12 * colours
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + (y + 1) * bytes_per_line]
        row = []
        for x in range(width):
            value = int.from_bytes(line[x * step:(x + 1) * step], order)
            row.append(tuple((value & mask) >> shift for mask, shift in zip(masks, shifts)))
        rows.append(tuple(row))
    return Image(width, height, rows, data)


def screenshot(env, window=None) -> Image:
    """The client area of the X window given (what Wine's X window covers),
    or the whole screen."""
    target = ["-id", str(window)] if window else ["-root"]
    data = subprocess.run(["xwd", "-silent", *target], env=env, check=True,
                          capture_output=True).stdout
    return _parse_xwd(data)
