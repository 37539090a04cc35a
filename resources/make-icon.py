#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
"""Draws the program's icon, a fortune cookie with its slip of paper, as icon.png
(32 x 32, RGBA), icon.ico (the same picture in a 16-colour and a 256-colour form), the same
picture at 48, 64, 128 and 256 pixels (icon-48.png ...), each of its pixels a square block,
and icon.svg, the same pixels as squares of a scalable picture. Every file comes from the
one 32 x 32 drawing, so none can drift from the others.

The encoders are written out here, with nothing but Python's own zlib: no image library at
hand writes the icon's 256-colour form. Qt's ICO writer writes every picture in 32 bits,
and ImageMagick chooses the depth by the number of colours, so that this picture of nine
colours comes out in its 16-colour form twice. PNG, next to that, is a few lines."""
import math
import struct
import zlib
from pathlib import Path

SIZE = 32
LARGER = (48, 64, 128, 256)
OUTLINE = (96, 56, 16)
SHADOW = (176, 112, 40)
BODY = (226, 166, 72)
LIGHT = (246, 206, 120)
PAPER = (255, 255, 255)
PAPER_EDGE = (160, 160, 160)
INK = (200, 24, 24)


def draw():
    pixels = [[None] * SIZE for _ in range(SIZE)]
    # The cookie: a crescent, a large disc with a smaller one taken out of its top.
    def inside(x, y):
        big = (x - 15.5) ** 2 / 14.5 ** 2 + (y - 15.0) ** 2 / 12.5 ** 2 <= 1
        bite = (x - 15.5) ** 2 / 10.0 ** 2 + (y - 6.5) ** 2 / 8.0 ** 2 <= 1
        return big and not bite
    for y in range(SIZE):
        for x in range(SIZE):
            cx, cy = x + 0.5, y + 0.5
            if not inside(cx, cy):
                continue
            edge = not all(inside(cx + dx, cy + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge:
                pixels[y][x] = OUTLINE
            elif cy > 22 + 0.02 * (cx - 16) ** 2:
                pixels[y][x] = SHADOW
            elif cy < 17 and abs(cx - 16) > 9:
                pixels[y][x] = LIGHT
            else:
                pixels[y][x] = BODY
    # The crease down the middle of the fold.
    for y in range(15, 26):
        x = 16 + round(1.5 * math.sin((y - 15) / 3))
        pixels[y][x] = SHADOW
    # The slip of paper standing out of the fold, with a line of red writing.
    for y in range(3, 14):
        for x in range(17, 25):
            lean = (13 - y) // 3
            px = x + lean
            if px >= SIZE:
                continue
            border = x in (17, 24) or y == 3
            pixels[y][px] = PAPER_EDGE if border else PAPER
        if y in (6, 9):
            for x in range(19, 23):
                pixels[y][x + (13 - y) // 3] = INK
    return pixels


def scaled(pixels, size):
    """The picture at `size` pixels a side, each pixel of the drawing a block of them."""
    return [[pixels[y * SIZE // size][x * SIZE // size] for x in range(size)] for y in range(size)]


def png(pixels):
    size = len(pixels)
    raw = b"".join(
        b"\0" + b"".join(bytes(p + (255,)) if p else b"\0\0\0\0" for p in row) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# The sixteen colours of the classic desktop palette.
CLASSIC16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
             (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
             (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def nearest(palette, colour):
    return min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], colour)))


def dib(pixels, palette, bits):
    """One icon image: a bottom-up palette bitmap and its transparency mask."""
    index = {}
    rows = []
    for row in reversed(pixels):
        values = [index.setdefault(p, nearest(palette, p)) if p else 0 for p in row]
        if bits == 4:
            packed = bytes((values[i] << 4) | values[i + 1] for i in range(0, SIZE, 2))
        else:
            packed = bytes(values)
        rows.append(packed)
    mask = b"".join(
        int("".join("0" if p else "1" for p in row), 2).to_bytes(4, "big") for row in reversed(pixels))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, bits, 0, 0, 0, 0, len(palette), 0)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + colours + b"".join(rows) + mask


def ico(pixels):
    used = sorted({p for row in pixels for p in row if p})
    images = [(dib(pixels, CLASSIC16, 4), 16, 4), (dib(pixels, used + [(0, 0, 0)] * (256 - len(used)), 8), 0, 8)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for data, colours, bits in images:
        out += struct.pack("<BBBBHHII", SIZE, SIZE, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    return out + b"".join(data for data, _, _ in images)


def svg(pixels):
    """Each run of like pixels in a row as one square-ended rectangle, crisp at any size."""
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"'
           ' shape-rendering="crispEdges">' % (SIZE, SIZE, SIZE, SIZE)]
    for y, row in enumerate(pixels):
        x = 0
        while x < SIZE:
            colour = row[x]
            end = x
            while end < SIZE and row[end] == colour:
                end += 1
            if colour:
                out.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>'
                           % ((x, y, end - x) + colour))
            x = end
    out.append("</svg>")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    here = Path(__file__).resolve().parent
    picture = draw()
    (here / "icon.png").write_bytes(png(picture))
    (here / "icon.ico").write_bytes(ico(picture))
    for size in LARGER:
        (here / f"icon-{size}.png").write_bytes(png(scaled(picture, size)))
    (here / "icon.svg").write_text(svg(picture))
