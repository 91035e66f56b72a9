"""The product's one emblem: a rounded tile in the accent gradient holding a
white record mark (a ring around a dot). The icons and the pages share it."""
from PIL import Image

from paint import Smooth, diagonal_gradient, fill_through, rgba

ACCENT_START = rgba("#35D0C8")  # teal
ACCENT_END = rgba("#3E7BFA")  # blue


def emblem(size):
    """The emblem as a size x size RGBA image."""
    shape = Smooth(size, size)
    shape.rounded([0, 0, size, size], radius=size * 0.26, fill=(255, 255, 255, 255))
    tile = fill_through(shape.image(), diagonal_gradient(size, size, ACCENT_START, ACCENT_END))
    mark = Smooth(size, size)
    c = size / 2
    ring = size * 0.30
    mark.ellipse([c - ring, c - ring, c + ring, c + ring], outline=(255, 255, 255, 255),
                 width=max(1.0, size * 0.075))
    dot = size * 0.13
    mark.ellipse([c - dot, c - dot, c + dot, c + dot], fill=(255, 255, 255, 255))
    return Image.alpha_composite(tile, mark.image())
