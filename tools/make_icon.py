#!/usr/bin/env python3
"""Draws the program icon and writes it as a Windows icon file (runner/windows/app_icon.ico).

The mark: a brand-yellow rounded square with a navy "V". Seven sizes (16 to 256 pixels), each a
32-bit PNG inside the .ico container. Only the standard library is used (zlib, struct), so the icon
can be rebuilt anywhere: python3 tools/make_icon.py [output.ico]
"""
import math
import os
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
BRAND = (0xFD, 0xC2, 0x18)  # brand yellow
NAVY = (0x16, 0x25, 0x4F)  # text colour on the brand colour
SUPERSAMPLE = 4  # samples per pixel along each axis, for smooth edges


def inside_rounded_square(x, y, radius):
    """(x, y) in the unit square; corners rounded with `radius`."""
    if not (0.0 <= x <= 1.0 and 0.0 <= y <= 1.0):
        return False
    cx = min(max(x, radius), 1.0 - radius)
    cy = min(max(y, radius), 1.0 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def inside_mark(x, y):
    """A "V" of two thick strokes meeting at the bottom."""
    stroke = 0.085
    left = distance_to_segment(x, y, 0.27, 0.27, 0.5, 0.75)
    right = distance_to_segment(x, y, 0.73, 0.27, 0.5, 0.75)
    return min(left, right) <= stroke


def render(size):
    """RGBA rows of one image, anti-aliased by supersampling."""
    rows = []
    n = SUPERSAMPLE
    for row in range(size):
        line = bytearray()
        for col in range(size):
            square = mark = 0
            for sy in range(n):
                for sx in range(n):
                    x = (col + (sx + 0.5) / n) / size
                    y = (row + (sy + 0.5) / n) / size
                    if inside_rounded_square(x, y, 0.22):
                        square += 1
                        if inside_mark(x, y):
                            mark += 1
            samples = n * n
            if square == 0:
                line += bytes((0, 0, 0, 0))
                continue
            # Colour inside the square: navy where the mark covers it, brand yellow elsewhere.
            share = mark / square
            colour = tuple(round(NAVY[i] * share + BRAND[i] * (1 - share)) for i in range(3))
            line += bytes(colour + (round(255 * square / samples),))
        rows.append(bytes(line))
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\x00" + row for row in rows)  # filter type 0 on each row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def ico(images):
    """The .ico container: header, one directory entry per image, then the PNG data."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, image in images:
        edge = 0 if size >= 256 else size  # 0 stands for 256
        out += struct.pack("<BBBBHHII", edge, edge, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
        data += image
    return out + data


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "runner", "windows", "app_icon.ico")
    images = [(size, png(size, render(size))) for size in SIZES]
    with open(target, "wb") as out:
        out.write(ico(images))
    print(f"{os.path.normpath(target)}: {len(images)} images, {os.path.getsize(target)} bytes")


if __name__ == "__main__":
    main()
