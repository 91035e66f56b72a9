"""The images of the controls, each in its states: the pill buttons with their
labels drawn in, the window glyphs, the back arrow, the option boxes, the path
box with its modify button, and the progress track and fill."""
from PIL import Image

from paint import Smooth, canvas, diagonal_gradient, fill_through, rgba, text, vertical_gradient

WHITE = rgba("#FFFFFF")
# The accent pill in its three states: normal, hover (lighter), pressed (deeper).
PILL_STATES = {
    "": (rgba("#3FA7F5"), rgba("#3B6CF0")),
    "_hover": (rgba("#5AB8FA"), rgba("#4F80F7")),
    "_press": (rgba("#2F8CD6"), rgba("#2D58CC")),
}


def pill_button(label, state):
    """208 x 44: a rounded accent pill with its label."""
    width, height = 208, 44
    shape = Smooth(width, height)
    shape.rounded([0, 0, width, height], radius=height / 2, fill=WHITE)
    start, end = PILL_STATES[state]
    image = fill_through(shape.image(), diagonal_gradient(width, height, start, end))
    text(image, (width / 2, height / 2), label, 18, WHITE, spacing=2)
    return image


def _glyph_button(state, strokes, hover_fill, press_fill):
    """24 x 24: a light glyph; hover and press add a rounded plate behind it."""
    size = 24
    plate = Smooth(size, size)
    if state:
        plate.rounded([0, 0, size, size], radius=6, fill=hover_fill if state == "_hover" else press_fill)
    glyph = Smooth(size, size)
    colour = rgba("#FFFFFF") if state else rgba("#C9D3E6")
    for points in strokes:
        glyph.lines(points, colour, 1.6)
    return Image.alpha_composite(plate.image(), glyph.image())


def minimise_glyph(state):
    return _glyph_button(state, [[(7, 12.5), (17, 12.5)]], rgba("#FFFFFF", 40), rgba("#FFFFFF", 22))


def close_glyph(state):
    return _glyph_button(state, [[(7.5, 7.5), (16.5, 16.5)], [(16.5, 7.5), (7.5, 16.5)]],
                         rgba("#E5484D"), rgba("#B93238"))


BACK_COLOURS = {"": rgba("#8A93A6"), "_hover": rgba("#389BFD"), "_press": rgba("#276CB0")}


def back_arrow(state):
    """24 x 24: a chevron in the left 20 columns (drawn unscaled); the right
    columns stay clear, since they stretch under the label."""
    arrow = Smooth(24, 24)
    arrow.lines([(11, 6.5), (5.5, 12), (11, 17.5)], BACK_COLOURS[state], 1.8)
    return arrow.image()


def option_box(selected):
    """18 x 18: an outlined rounded box, or the accent box with a tick."""
    size = 18
    box = Smooth(size, size)
    if not selected:
        box.rounded([1, 1, size - 1, size - 1], radius=4, outline=rgba("#FFFFFF", 200), width=1.4)
        return box.image()
    box.rounded([0.5, 0.5, size - 0.5, size - 0.5], radius=4.5, fill=WHITE)
    image = fill_through(box.image(), diagonal_gradient(size, size, rgba("#3FB7F0"), rgba("#3B6CF0")))
    tick = Smooth(size, size)
    tick.lines([(4.5, 9.2), (7.7, 12.3), (13.5, 6)], WHITE, 1.8)
    return Image.alpha_composite(image, tick.image())


def path_box():
    """520 x 40: a dim glass field with a fine border; its ends fit the 10-pixel corners."""
    width, height = 520, 40
    box = Smooth(width, height)
    box.rounded([0.5, 0.5, width - 0.5, height - 0.5], radius=8, fill=(6, 12, 30, 120),
                outline=rgba("#FFFFFF", 56), width=1)
    return box.image()


MODIFY_FILL = {"": 34, "_hover": 56, "_press": 18}


def modify_button(state):
    """60 x 32: a soft plate; the label comes from the markup."""
    plate = Smooth(60, 32)
    plate.rounded([0, 0, 60, 32], radius=6, fill=rgba("#FFFFFF", MODIFY_FILL[state]))
    return plate.image()


def progress_track():
    """103 x 14: the empty bar, a pill whose round ends lie in the 10-pixel corners."""
    bar = Smooth(103, 14)
    bar.rounded([0, 0, 103, 14], radius=7, fill=rgba("#FFFFFF", 38))
    return bar.image()


def progress_fill():
    """103 x 14: the filled bar. Its middle is the same in every column, so
    stretching it leaves no steps."""
    bar = Smooth(103, 14)
    bar.rounded([0, 0, 103, 14], radius=7, fill=WHITE)
    return fill_through(bar.image(), vertical_gradient(103, 14, rgba("#4FD6E0"), rgba("#3B86F5")))
