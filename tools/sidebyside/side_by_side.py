#!/usr/bin/env python3
"""Pictures of where two frames part, side by side.

  side_by_side.py <out.png> <whole.png> <enlarged.png> <marked.png> [--size WxH] [--zoom N]

The three pictures are what the back end writes for MEDIA_NATIVE_SCALE_PICTURES: a frame drawn at
the screen's size, the same frame drawn at the game's size and enlarged, and the first darkened with
the pixels that differ marked (yellow: the colour is near in the frame drawn whole; magenta: it is
not). The part of WxH pixels (240x160 by default) holding the most marked pixels (magenta first) is cut from each,
enlarged N times (2 by default) and written side by side in that order.
"""
import argparse
import struct
import sys
import zlib

MARKS = ((255, 255, 0), (255, 0, 255))


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG without interlacing."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, head = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = head
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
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
        prev = line
        rows.append(bytes(line) if bpp == 3 else bytes(b for i in range(0, stride, 4) for b in line[i:i + 3]))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def busiest(rows, width, height, cw, ch):
    """The top left corner of the cw x ch part holding the most marked pixels."""
    block = 16
    counts = {}
    for y, row in enumerate(rows):
        for x in range(width):
            colour = tuple(row[x * 3:x * 3 + 3])
            if colour in MARKS:
                key = (x // block, y // block)
                # A colour found nowhere near is what most wants looking at.
                counts[key] = counts.get(key, 0) + (1 if colour == MARKS[0] else 20)
    if not counts:
        return 0, 0
    best, best_at = -1, (0, 0)
    for (bx, by) in counts:
        x0 = max(0, min(width - cw, bx * block + block // 2 - cw // 2))
        y0 = max(0, min(height - ch, by * block + block // 2 - ch // 2))
        total = sum(n for (kx, ky), n in counts.items()
                    if x0 <= kx * block < x0 + cw and y0 <= ky * block < y0 + ch)
        if total > best:
            best, best_at = total, (x0, y0)
    return best_at


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out")
    ap.add_argument("whole")
    ap.add_argument("enlarged")
    ap.add_argument("marked")
    ap.add_argument("--size", default="240x160")
    ap.add_argument("--zoom", type=int, default=2)
    args = ap.parse_args()
    cw, ch = map(int, args.size.split("x"))
    pictures = [read_png(p) for p in (args.whole, args.enlarged, args.marked)]
    width, height, marked = pictures[2]
    if any(p[0] != width or p[1] != height for p in pictures):
        sys.exit("side_by_side: the three pictures differ in size")
    x0, y0 = busiest(marked, width, height, min(cw, width), min(ch, height))
    gap = b"\x40\x40\x40" * 4
    out = []
    for y in range(y0, min(y0 + ch, height)):
        line = gap.join(b"".join(rows[y][x * 3:x * 3 + 3] * args.zoom for x in range(x0, min(x0 + cw, width)))
                        for _, _, rows in pictures)
        out.extend([line] * args.zoom)
    write_png(args.out, len(out[0]) // 3, len(out), out)
    print(f"{args.out}: {cw}x{ch} at ({x0}, {y0}) of {width}x{height}, enlarged {args.zoom} times")


if __name__ == "__main__":
    main()
