"""The four 700 x 420 page backgrounds: a calm deep-blue gradient with a soft
glow, the emblem and the product name where the page's controls leave room,
and a darker band under the bottom bar's white texts."""
from PIL import Image, ImageDraw, ImageFilter

from emblem import emblem
from paint import canvas, font, rgba, text, vertical_gradient

WIDTH, HEIGHT = 700, 420
TOP, BOTTOM = rgba("#1D3461"), rgba("#0F1A33")
BAR_TOP = 352  # the bottom bar of pages 0 and 1
PRODUCT = "Tavimo"


def _glow(image, centre, radius, colour):
    """A soft round light behind the emblem."""
    glow = canvas(WIDTH, HEIGHT)
    x, y = centre
    ImageDraw.Draw(glow).ellipse([x - radius, y - radius, x + radius, y + radius], fill=colour)
    return Image.alpha_composite(image, glow.filter(ImageFilter.GaussianBlur(radius * 0.45)))


def _base(glow_centre, glow_radius):
    image = vertical_gradient(WIDTH, HEIGHT, TOP, BOTTOM)
    return _glow(image, glow_centre, glow_radius, rgba("#3E7BFA", 70))


def _bottom_band(image):
    band = canvas(WIDTH, HEIGHT)
    draw = ImageDraw.Draw(band)
    draw.rectangle([0, BAR_TOP, WIDTH, HEIGHT], fill=(5, 10, 24, 90))
    draw.line([(0, BAR_TOP), (WIDTH, BAR_TOP)], fill=(255, 255, 255, 26))
    return Image.alpha_composite(image, band)


def _hero(image, top, size, name_size):
    """The emblem centred at `top` with the product name below it."""
    image.alpha_composite(emblem(size), ((WIDTH - size) // 2, top))
    text(image, (WIDTH / 2, top + size + 14 + name_size / 2), PRODUCT, name_size,
         rgba("#FFFFFF"), bold=True, spacing=2)


def _small_mark(image, left, middle):
    """A small emblem with the name beside it, for pages whose middle is taken."""
    size = 22
    image.alpha_composite(emblem(size), (left, middle - size // 2))
    name = 17
    width = font(name).getlength(PRODUCT) + 5
    text(image, (left + size + 8 + width / 2, middle), PRODUCT, name, rgba("#E8EEF8"),
         bold=True, spacing=1)


def page0():
    image = _base((350, 130), 150)
    _hero(image, 70, 76, 40)
    return _bottom_band(image)


def page1():
    image = _base((350, 250), 170)
    _small_mark(image, 291, 27)
    return _bottom_band(image)


def page2():
    image = _base((350, 160), 160)
    _hero(image, 96, 84, 44)
    return image


def page3():
    image = _base((350, 110), 140)
    _small_mark(image, 24, 27)
    size = 64
    image.alpha_composite(emblem(size), ((WIDTH - size) // 2, 64))
    text(image, (WIDTH / 2, 160), "安装完成", 26, rgba("#FFFFFF"), bold=True, spacing=2)
    return image


PAGES = [page0, page1, page2, page3]
