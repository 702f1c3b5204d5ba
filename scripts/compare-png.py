#!/usr/bin/env python3
"""Compares two PNG screenshots pixel for pixel: exit 0 when every pixel matches, 1 otherwise.

    compare-png.py [--tolerance N] [--max-beyond N] A.png B.png

With a tolerance, a pixel matches while each of its channels is within N levels of the other's; the
counts of exact and near pixels and the largest difference are printed. Files equal byte for byte
match at once; otherwise both are decoded (8-bit, non-interlaced, as the game writes them).
"""
import struct
import sys
import zlib


def decode(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    if depth != 8 or interlace != 0:
        raise ValueError(f"{path}: only 8-bit non-interlaced images are read")
    raw = zlib.decompress(b"".join(idat))
    stride, bpp = width * channels, channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                row[i] = (row[i] + row[i - bpp]) & 0xFF
        elif kind == 2:
            row = bytearray((a + b) & 0xFF for a, b in zip(row, previous))
        elif kind == 3:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = row[i - bpp] if i >= bpp else 0
                b, c = previous[i], previous[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                row[i] = (row[i] + pred) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, height, channels, colour, rows


def main():
    args = sys.argv[1:]
    tolerance = max_beyond = 0
    while len(args) > 2 and args[0] in ("--tolerance", "--max-beyond") and args[1].isdigit():
        if args[0] == "--tolerance":
            tolerance = int(args[1])
        else:
            max_beyond = int(args[1])
        args = args[2:]
    if len(args) != 2:
        print("usage: compare-png.py [--tolerance N] [--max-beyond N] A.png B.png", file=sys.stderr)
        return 2
    a, b = args
    with open(a, "rb") as fa, open(b, "rb") as fb:
        if fa.read() == fb.read():
            print(f"Identical files: {a} and {b}")
            return 0
    wa, ha, ca, ka, rows_a = decode(a)
    wb, hb, cb, kb, rows_b = decode(b)
    if (wa, ha, ca, ka) != (wb, hb, cb, kb):
        print(f"Different images: {a} is {wa}x{ha} ({ca} channels), {b} is {wb}x{hb} ({cb} channels)")
        return 1
    near = far = largest = 0
    first = None
    for y, (ra, rb) in enumerate(zip(rows_a, rows_b)):
        if ra == rb:
            continue
        for x in range(wa):
            pa, pb = ra[x * ca:(x + 1) * ca], rb[x * ca:(x + 1) * ca]
            if pa == pb:
                continue
            delta = max(abs(i - j) for i, j in zip(pa, pb))
            largest = max(largest, delta)
            if delta <= tolerance:
                near += 1
            else:
                far += 1
                first = first or (x, y, pa.hex(), pb.hex())
    total = wa * ha
    summary = f"{total - near - far} of {total} pixels equal, {near} within {tolerance}, {far} beyond; largest difference {largest}"
    if far > max_beyond:
        x, y, pa, pb = first
        print(f"Different: {a} and {b}: {summary}; the first beyond at ({x}, {y}): {pa} against {pb}")
        return 1
    print(f"Matching: {a} and {b}: {summary}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
