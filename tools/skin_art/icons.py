"""The installer's icon files: the emblem at the nine sizes of the icon group,
each a 32-bit image (BGRA with an AND mask; the 256-pixel one as PNG, the way
Windows stores that size)."""
import io
import struct

from emblem import emblem

SIZES = (256, 128, 96, 72, 64, 48, 32, 24, 16)


def _dib(image):
    """A 32-bit bottom-up DIB of the image followed by its AND mask."""
    width, height = image.size
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = image.load()
    rows = []
    for y in reversed(range(height)):
        rows.append(b"".join(bytes((b, g, r, a)) for r, g, b, a in (pixels[x, y] for x in range(width))))
    mask_stride = ((width + 31) // 32) * 4
    mask = []
    for y in reversed(range(height)):
        bits = bytearray(mask_stride)
        for x in range(width):
            if pixels[x, y][3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask.append(bytes(bits))
    return header + b"".join(rows) + b"".join(mask)


def _png(image):
    out = io.BytesIO()
    image.save(out, "PNG", optimize=True)
    return out.getvalue()


def icon_bytes():
    images = []
    for size in SIZES:
        picture = emblem(size)
        images.append((size, _png(picture) if size == 256 else _dib(picture)))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, data = b"", b""
    for size, blob in images:
        side = size % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(blob), offset + len(data))
        data += blob
    return directory + entries + data


def write_icon(path):
    with open(path, "wb") as f:
        f.write(icon_bytes())
