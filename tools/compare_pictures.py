#!/usr/bin/env python3
"""Compares PNG pictures pixel by pixel: python3 tools/compare_pictures.py A.png B.png [...]
(pairs), or two folders holding pictures of the same names. Prints, per pair, how many
pixels differ, by how much, and the box around them; exits 1 when any pair differs."""
import os
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError(path + ": only 8-bit RGB/RGBA, not interlaced")
            bpp = 4 if ctype == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, bpp, rows


def compare(a, b):
    wa, ha, ba, ra = read_png(a)
    wb, hb, bb, rb = read_png(b)
    if (wa, ha) != (wb, hb):
        return "%s: size %dx%d against %dx%d" % (os.path.basename(a), wa, ha, wb, hb), True
    n, box, most = 0, [wa, ha, -1, -1], 0
    for y in range(ha):
        if ra[y] == rb[y] and ba == bb:
            continue
        for x in range(wa):
            pa, pb = ra[y][x * ba:x * ba + 3], rb[y][x * bb:x * bb + 3]
            if pa != pb:
                n += 1
                most = max(most, max(abs(p - q) for p, q in zip(pa, pb)))
                box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    if not n:
        return "%s: identical" % os.path.basename(a), False
    return "%s: %d pixels differ (by up to %d of 255), within x %d..%d, y %d..%d" % (
        os.path.basename(a), n, most, box[0], box[2], box[1], box[3]), True


def main(args):
    if len(args) == 2 and all(os.path.isdir(d) for d in args):
        names = sorted(f for f in os.listdir(args[0]) if f.endswith(".png"))
        pairs = [(os.path.join(args[0], f), os.path.join(args[1], f)) for f in names]
    elif args and len(args) % 2 == 0:
        pairs = list(zip(args[::2], args[1::2]))
    else:
        print(__doc__)
        return 2
    differ = False
    for a, b in pairs:
        line, d = compare(a, b)
        print(line)
        differ |= d
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
