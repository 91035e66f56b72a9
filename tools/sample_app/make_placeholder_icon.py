#!/usr/bin/env python3
"""A stand-in kx_shortcut.ico (one 32 x 32 image, 32 bits) until the skin's
own icon is built. usage: make_placeholder_icon.py <out.ico>"""
import struct
import sys


def main(out):
    size = 32
    pixels = bytearray()
    for y in range(size):
        for x in range(size):
            inside = (x - 15.5) ** 2 + (y - 15.5) ** 2 <= 15 ** 2
            pixels += bytes((0xE0, 0x7A, 0x2B, 0xFF)) if inside else bytes(4)
    mask = bytes(size * size // 8)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask),
                         0, 0, 0, 0)
    image = header + bytes(pixels) + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32,
                                                            len(image), 6 + 16)
    with open(out, "wb") as f:
        f.write(directory + image)


if __name__ == "__main__":
    main(*sys.argv[1:])
