#!/usr/bin/env python3
"""Draws the controller's program icon and logo bitmap (a stylised satellite dish) as PNG files.

Run from anywhere: python3 make_images.py  -> icon.png (32 x 32) and logo.png (75 x 85) beside
this script, and the icon at the other sizes of the desktop's icon theme as
packaging/icons/orvanel-SIZE.png. Only the standard library is used.
"""
import math
import os
import struct
import zlib

NAVY = (20, 40, 110)
SKY = (70, 130, 200)
PALE = (200, 220, 245)
STEEL = (120, 125, 135)
RED = (220, 40, 40)
WHITE = (255, 255, 255)


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def in_rotated_ellipse(x, y, cx, cy, rx, ry, angle):
    c, s = math.cos(angle), math.sin(angle)
    dx, dy = x - cx, y - cy
    u = dx * c + dy * s
    v = -dx * s + dy * c
    return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0


def near_segment(x, y, ax, ay, bx, by, half_width):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
    px, py = ax + t * vx, ay + t * vy
    return math.hypot(x - px, y - py) <= half_width


def on_arc(x, y, cx, cy, radius, half_width, start, end):
    d = math.hypot(x - cx, y - cy)
    a = math.atan2(cy - y, x - cx)
    return abs(d - radius) <= half_width and start <= a <= end


def dish_scene(x, y, s, with_waves, opaque):
    """Colour at (x, y) of the dish drawn in a unit box scaled by s (width) and s (height)."""
    # Coordinates in a 100 x 100 design space.
    u, v = x / s * 100.0, y / s * 100.0
    tilt = math.radians(-35)
    if with_waves:
        for r in (14, 24, 34):
            if on_arc(u, v, 62, 40, r, 2.6, math.radians(5), math.radians(80)):
                return RED
    # Feed arm from the dish centre to the LNB at the focus.
    if near_segment(u, v, 38, 56, 62, 36, 2.4):
        return NAVY
    if in_rotated_ellipse(u, v, 63, 35, 6, 4, tilt):
        return RED
    # Dish: outer rim, then the bowl lit towards its centre.
    if in_rotated_ellipse(u, v, 36, 56, 34, 15, tilt + math.pi / 2 - math.radians(15)):
        if in_rotated_ellipse(u, v, 38, 54, 27, 10, tilt + math.pi / 2 - math.radians(15)):
            if in_rotated_ellipse(u, v, 40, 52, 12, 5, tilt + math.pi / 2 - math.radians(15)):
                return PALE
            return SKY
        return NAVY
    # Mount behind the dish: a post and a foot.
    if near_segment(u, v, 40, 62, 40, 86, 4.0) or near_segment(u, v, 24, 90, 56, 90, 4.0):
        return STEEL
    return None if not opaque else WHITE


def render(width, height, scene, samples=4):
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    colour = scene(px + (sx + 0.5) / samples, py + (sy + 0.5) / samples)
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = acc[3]
            if n == 0:
                row.append((0, 0, 0, 0))
            else:
                alpha = round(255 * n / (samples * samples))
                row.append((acc[0] // n, acc[1] // n, acc[2] // n, alpha))
        rows.append(row)
    return rows


# The icon theme's usual sizes besides the program's own 32 x 32.
THEME_SIZES = (16, 24, 48, 64, 128, 256)


def icon(size):
    return render(size, size, lambda x, y: dish_scene(x, y, size, False, False))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    write_png(os.path.join(here, "icon.png"), 32, 32, icon(32))
    theme = os.path.join(here, "..", "..", "..", "packaging", "icons")
    for size in THEME_SIZES:
        write_png(os.path.join(theme, "orvanel-%d.png" % size), size, size, icon(size))
    # The logo: white card 75 x 85 with the dish and its signal waves, and a navy base band.
    def logo(x, y):
        if y >= 77:
            return NAVY
        return dish_scene(x + 1, y - 2, 74, True, True)

    write_png(os.path.join(here, "logo.png"), 75, 85, render(75, 85, logo))


if __name__ == "__main__":
    main()
