#!/usr/bin/env python3
"""Draws the firmware updater's program icon (a flash chip taking in a downward arrow) as a PNG.

Run from anywhere: python3 make_images.py  -> icon.png (32 x 32) beside this script, and the same
drawing at the other sizes of the desktop's icon theme as packaging/icons/tembrik-SIZE.png. Only
the standard library is used; every pixel is 4 x 4 supersampled so edges come out smooth.
"""
import os
import struct
import zlib

SIZE = 32
# The icon theme's usual sizes besides the program's own.
THEME_SIZES = (16, 24, 48, 64, 128, 256)
SAMPLES = 4
BODY = (30, 45, 95)      # chip package
PIN = (170, 175, 185)    # chip legs
ARROW = (250, 180, 30)   # the image flowing in
NOTCH = (90, 110, 170)   # pin-1 mark


def chip_pixel(u, v):
    """Colour at design coordinates (u, v) in 0..100, or None for transparent."""
    # The arrow sits above the chip and reaches into it.
    if 42 <= u <= 58 and 4 <= v <= 40:
        return ARROW
    if v >= 36 and v <= 54 and abs(u - 50) <= (54 - v) * 1.1:
        return ARROW
    # Package with rounded corners.
    left, top, right, bottom, radius = 22, 30, 78, 88, 6
    if left <= u <= right and top <= v <= bottom:
        cx = min(max(u, left + radius), right - radius)
        cy = min(max(v, top + radius), bottom - radius)
        if (u - cx) ** 2 + (v - cy) ** 2 <= radius ** 2:
            if (u - 31) ** 2 + (v - 79) ** 2 <= 16:
                return NOTCH
            return BODY
    # Four legs on each side.
    for k in range(4):
        y0 = 38 + k * 13
        if y0 <= v <= y0 + 6 and (10 <= u < left or right < u <= 90):
            return PIN
    return None


def render(size):
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            hits = []
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (px + (sx + 0.5) / SAMPLES) * 100.0 / size
                    v = (py + (sy + 0.5) / SAMPLES) * 100.0 / size
                    colour = chip_pixel(u, v)
                    if colour is not None:
                        hits.append(colour)
            if hits:
                row += bytes(sum(c[i] for c in hits) // len(hits) for i in range(3))
                row.append(round(255 * len(hits) / SAMPLES ** 2))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def png_bytes(rows):
    size = len(rows)
    def chunk(tag, payload):
        return (struct.pack(">I", len(payload)) + tag + payload +
                struct.pack(">I", zlib.crc32(tag + payload)))

    scanlines = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(scanlines, 9)) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "icon.png"), "wb") as f:
        f.write(png_bytes(render(SIZE)))
    theme = os.path.join(here, "..", "..", "..", "packaging", "icons")
    for size in THEME_SIZES:
        with open(os.path.join(theme, "tembrik-%d.png" % size), "wb") as f:
            f.write(png_bytes(render(size)))


if __name__ == "__main__":
    main()
