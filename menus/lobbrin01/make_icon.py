#!/usr/bin/env python3
"""Writes lobbrin01.ico: the program's own picture of a window dropping into the tray, as two
32 x 32 images, one of 16 colours (4 bits per pixel) and one of 256 colours (8 bits per pixel).

usage: make_icon.py [OUTPUT]   (default: lobbrin01.ico beside this script)
"""
import os
import struct
import sys

SIZE = 32

# The 16 standard colours of a 4-bit image (red, green, blue).
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def shape(x, y):
    """What the picture shows at (x, y), with y from the top: None where it is transparent."""
    # A tray along the bottom: a dark frame with a light inside.
    if 22 <= y <= 29 and 2 <= x <= 29:
        if y == 22 or y == 29 or x == 2 or x == 29:
            return "frame"
        return "tray"
    # A small window above it: a title bar and a white body, with a dark outline.
    if 3 <= y <= 17 and 8 <= x <= 23:
        if y == 3 or y == 17 or x == 8 or x == 23:
            return "frame"
        if y <= 6:
            return "title"
        return "body"
    # An arrow from the window down into the tray.
    if 18 <= y <= 21 and abs(x - 15.5) <= 21 - y + 0.5:
        return "arrow"
    return None


def image(bits):
    """One icon image: header, palette, colour bits and mask, rows from the bottom up."""
    if bits == 4:
        palette = PALETTE16
        index = {"frame": 0, "tray": 7, "title": 4, "body": 15, "arrow": 9}
    else:
        # Greys and blues first, then the rest of the 256 entries black.
        palette = [(v, v, v) for v in range(0, 256, 16)]
        palette += [(0, 40 + 6 * i, 120 + 4 * i) for i in range(32)]
        palette += [(255, 64 + 6 * i, 0) for i in range(32)]
        palette += [(0, 0, 0)] * (256 - len(palette))
        index = None

    def colour(x, y, what):
        if index is not None:
            return index[what]
        # The 256-colour image shades the title bar and the tray from left to right and the
        # arrow from top to bottom.
        if what == "frame":
            return 2
        if what == "body":
            return 15
        if what == "title":
            return 16 + x * 31 // (SIZE - 1)
        if what == "tray":
            return 12 - (x * 4) // SIZE
        return 48 + (y - 18) * 8

    stride = (SIZE * bits + 31) // 32 * 4
    mask_stride = (SIZE + 31) // 32 * 4
    colour_rows = []
    mask_rows = []
    for y in reversed(range(SIZE)):
        values = []
        mask = bytearray(mask_stride)
        for x in range(SIZE):
            what = shape(x, y)
            if what is None:
                values.append(0)
                mask[x // 8] |= 0x80 >> (x % 8)
            else:
                values.append(colour(x, y, what))
        if bits == 4:
            row = bytes((values[i] << 4) | values[i + 1] for i in range(0, SIZE, 2))
        else:
            row = bytes(values)
        colour_rows.append(row.ljust(stride, b"\0"))
        mask_rows.append(bytes(mask))
    pixels = b"".join(colour_rows) + b"".join(mask_rows)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, bits, 0, len(pixels), 0, 0,
                         len(palette), 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + table + pixels


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                             "lobbrin01.ico")
    images = [(16, 4, image(4)), (0, 8, image(8))]
    offset = 6 + 16 * len(images)
    data = struct.pack("<HHH", 0, 1, len(images))
    for colours, bits, body in images:
        data += struct.pack("<BBBBHHII", SIZE, SIZE, colours, 0, 1, bits, len(body), offset)
        offset += len(body)
    data += b"".join(body for _, _, body in images)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
