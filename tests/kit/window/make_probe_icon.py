#!/usr/bin/env python3
"""Writes <out>: a one-image 32x32 icon of one colour (32-bit, with its mask),
for the window test's icon resource."""
import struct
import sys

SIZE = 32
BGRA = bytes((0xC0, 0x70, 0x30, 0xFF))  # #3070C0, opaque


def main(out):
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = BGRA * (SIZE * SIZE)
    mask = bytes(SIZE * SIZE // 8)  # rows of 32 bits: already 4-byte aligned
    image = header + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    with open(out, "wb") as f:
        f.write(directory + entry + image)


if __name__ == "__main__":
    main(sys.argv[1])
