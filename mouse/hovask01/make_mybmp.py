#!/usr/bin/env python3
"""Writes mybmp.bmp, hovask01's picture: a red ball with a dark outline, a light highlight and a
green leaf on a white background, 36 x 36 pixels, 24 bits, uncompressed, bottom-up rows."""
import struct
from pathlib import Path

SIZE = 36
WHITE = (255, 255, 255)
RED = (220, 40, 40)
DARK = (120, 0, 0)
LIGHT = (255, 170, 170)
GREEN = (40, 160, 60)


def colour(x, y):
    cx, cy = 18, 20
    d2 = (x - cx) ** 2 + (y - cy) ** 2
    if (x - 13) ** 2 + (y - 15) ** 2 <= 9:
        return LIGHT
    if d2 <= 12 ** 2:
        return RED
    if d2 <= 14 ** 2:
        return DARK
    # The leaf: a small slanted oval above the ball.
    if 18 <= x <= 27 and 1 <= y <= 6 and abs((x - 22.5) * 0.5 - (y - 3.5) * -1.0) <= 2.2:
        return GREEN
    return WHITE


def main():
    row_size = (SIZE * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in reversed(range(SIZE)):  # a BMP stores its bottom row first
        row = bytearray()
        for x in range(SIZE):
            r, g, b = colour(x, y)
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        pixels += row
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    Path(__file__).with_name("mybmp.bmp").write_bytes(header + info + pixels)


if __name__ == "__main__":
    main()
