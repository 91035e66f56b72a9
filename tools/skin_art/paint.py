"""Drawing helpers of the skin art: smooth shapes drawn at four times the size
and scaled down, soft gradients, and text in the font the bootstrap installs."""
from PIL import Image, ImageDraw, ImageFont

FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SCALE = 4  # shapes are drawn this much larger, then scaled down for smooth edges


def rgba(hex_colour, alpha=255):
    value = int(hex_colour.lstrip("#"), 16)
    return (value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF, alpha)


def canvas(width, height, fill=(0, 0, 0, 0)):
    return Image.new("RGBA", (width, height), fill)


def font(size):
    return ImageFont.truetype(FONT_FILE, size)


def vertical_gradient(width, height, top, bottom, y0=0, y1=None):
    """Colours run from `top` at row y0 to `bottom` at row y1; rows are constant,
    which keeps the PNG small."""
    y1 = height if y1 is None else y1
    image = canvas(width, height)
    line = ImageDraw.Draw(image)
    for y in range(height):
        t = min(1.0, max(0.0, (y - y0) / max(1, y1 - y0 - 1)))
        line.line([(0, y), (width, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return image


class Smooth:
    """A transparent layer the size of the target, drawn on at SCALE times the
    size; `image()` gives it at the target size."""

    def __init__(self, width, height):
        self.size = (width, height)
        self.layer = canvas(width * SCALE, height * SCALE)
        self.draw = ImageDraw.Draw(self.layer)

    @staticmethod
    def _box(box):
        return [round(v * SCALE) for v in box]

    def rounded(self, box, radius, fill=None, outline=None, width=1):
        self.draw.rounded_rectangle(self._box(box), radius=radius * SCALE, fill=fill,
                                    outline=outline, width=round(width * SCALE))

    def ellipse(self, box, fill=None, outline=None, width=1):
        self.draw.ellipse(self._box(box), fill=fill, outline=outline, width=round(width * SCALE))

    def lines(self, points, colour, width):
        scaled = [(x * SCALE, y * SCALE) for x, y in points]
        self.draw.line(scaled, fill=colour, width=round(width * SCALE), joint="curve")
        r = width * SCALE / 2
        for x, y in (scaled[0], scaled[-1]):  # round caps
            self.draw.ellipse([x - r, y - r, x + r, y + r], fill=colour)

    def image(self):
        return self.layer.resize(self.size, Image.LANCZOS)


def fill_through(mask_image, colours):
    """`colours` (an image of the same size) shown where `mask_image` is opaque."""
    out = colours.copy()
    out.putalpha(mask_image.getchannel("A"))
    return out


def diagonal_gradient(width, height, start, end):
    image = canvas(width, height)
    pixels = image.load()
    span = max(1, width + height - 2)
    for y in range(height):
        for x in range(width):
            t = (x + y) / span
            pixels[x, y] = tuple(round(a + (b - a) * t) for a, b in zip(start, end))
    return image


def text(image, centre, label, size, colour, bold=False, spacing=0):
    """Draws one line of text centred on `centre`; bold adds a thin stroke."""
    face = font(size)
    draw = ImageDraw.Draw(image)
    stroke = max(1, size // 28) if bold else 0
    widths = [face.getlength(ch) for ch in label]
    total = sum(widths) + spacing * (len(label) - 1)
    x = centre[0] - total / 2
    for ch, w in zip(label, widths):
        draw.text((x, centre[1]), ch, font=face, fill=colour, anchor="lm",
                  stroke_width=stroke, stroke_fill=colour)
        x += w + spacing


def save(image, path):
    image.convert("RGBA").save(path, "PNG", optimize=True)
