#!/usr/bin/env python3
"""Fails unless a PNG screenshot is not blank: it must hold many distinct colours."""
import struct
import sys
import zlib

MIN_COLOURS = 64


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"check_png: {path}: not a PNG file")
    pos, idat, width, height, colour_type = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour_type not in (2, 6):
                sys.exit(f"check_png: {path}: expected 8-bit RGB or RGBA")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    return width, height, 3 if colour_type == 2 else 4, zlib.decompress(idat)


def unfilter(width, height, bpp, raw):
    stride = width * bpp
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return rows


path = sys.argv[1]
width, height, bpp, raw = read_png(path)
colours = set()
for row in unfilter(width, height, bpp, raw)[::4]:
    for x in range(0, width * bpp, bpp * 4):
        colours.add(row[x:x + 3])
if len(colours) < MIN_COLOURS:
    sys.exit(f"check_png: {path}: only {len(colours)} distinct colours, the frame looks blank")
print(f"check_png: {path}: {width}x{height}, {len(colours)} distinct colours (sampled)")
