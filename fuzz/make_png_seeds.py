#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the seeds of fuzz_png. The target reads a first byte that picks
how the rest is used: 0, a PNG file (one tiny image per pixel format the
loader handles, and one interlaced); 1, the fields of an image it builds
itself (width, height, format, interlacing, palette, rows)."""
import os
import struct
import sys
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, depth, colour, rows, interlace=0, extra=b""):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    raw = b"".join(b"\0" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "fuzz_png")
os.makedirs(out, exist_ok=True)
seeds = {
    "rgb-2x2.png": png(2, 2, 8, 2, [b"\xff\0\0\0\xff\0", b"\0\0\xff\xff\xff\xff"]),
    "rgba16-1x2.png": png(1, 2, 16, 6, [b"\x12\x34\x56\x78\x9a\xbc\xff\xff", b"\0" * 8]),
    "grey1-9x1.png": png(9, 1, 1, 0, [b"\xaa\x80"]),
    "grey-alpha-2x1.png": png(2, 1, 8, 4, [b"\x10\xff\xe0\x00"]),
    "palette-3x1.png": png(3, 1, 2, 3, [b"\x1b"], extra=chunk(b"PLTE", b"\0\0\0\xff\0\0\0\xff\0\0\0\xff")
                           + chunk(b"tRNS", b"\x80")),
    "interlaced-3x3.png": png(3, 3, 8, 0, [b"\x01\x02\x03", b"\x04\x05\x06", b"\x07\x08\x09"], interlace=1),
}
seeds = {name: b"\0" + data for name, data in seeds.items()}
# width-1, height-1, format index, interlace, then palette and row bytes.
seeds["built-palette-interlaced"] = bytes([1, 9, 4, 10, 1]) + bytes(range(256)) * 4
seeds["built-rgba16"] = bytes([1, 2, 1, 14, 0]) + bytes(range(3, 200, 7))
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
