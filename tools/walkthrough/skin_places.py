"""Where the skin markup puts each named control in the 700 x 420 window, and
which images it draws there, computed the way the kit lays the markup out:
floats at their pos from the parent's corner, flow children one after the
other with their padding, a child without a fixed size sharing what is left.
Enough of the layout for this skin's markup, which is all it is used on."""
import re
import xml.etree.ElementTree as ElementTree


class Control:
    def __init__(self, element, rect):
        self.element = element
        self.rect = rect  # x, y, width, height in window pixels

    def centre(self):
        x, y, w, h = self.rect
        return x + w // 2, y + h // 2

    def holds(self, point):
        x, y, w, h = self.rect
        return x <= point[0] < x + w and y <= point[1] < y + h

    def image(self, attribute):
        """The file an image attribute names, with '/' between folders."""
        value = self.element.get(attribute)
        if value is None:
            return None
        quoted = re.search(r"file='([^']*)'", value)
        return (quoted.group(1) if quoted else value).replace("\\", "/")


def numbers(text, count):
    values = [int(v) for v in re.split(r"[^-0-9]+", text or "") if v]
    return (values + [0] * count)[:count]


def lay_out(element, rect, places):
    name = element.get("name")
    if name:
        places[name] = Control(element, rect)
    children = list(element)
    horizontal = element.tag.lower() == "horizontallayout"
    if element.tag.lower() == "tablayout":
        for child in children:
            lay_out(child, rect, places)
        return
    x, y, w, h = rect
    flow = [c for c in children if c.get("float", "").lower() != "true"]
    for child in children:
        if child not in flow:
            left, top = numbers(child.get("pos"), 2)
            lay_out(child, (x + left, y + top, int(child.get("width", 0)),
                            int(child.get("height", 0))), places)
    along = "width" if horizontal else "height"
    fixed = sum(int(c.get(along, 0)) + sum(pad(c, horizontal)) for c in flow)
    loose = [c for c in flow if c.get(along) is None]
    share = (w if horizontal else h) - fixed
    share = share // len(loose) if loose else 0
    cursor = x if horizontal else y
    for child in flow:
        left, top, right, bottom = numbers(child.get("padding"), 4)
        size = int(child.get(along, share))
        if horizontal:
            cw, ch = size, int(child.get("height", h))
            child_rect = (cursor + left, y + top, cw, ch)
            cursor += left + cw + right
        else:
            cw, ch = int(child.get("width", w)), size
            child_rect = (x + left, cursor + top, cw, ch)
            cursor += top + ch + bottom
        lay_out(child, child_rect, places)


def pad(child, horizontal):
    left, top, right, bottom = numbers(child.get("padding"), 4)
    return (left, right) if horizontal else (top, bottom)


def read(markup_path):
    """{control name: Control} for the markup file."""
    root = ElementTree.parse(markup_path).getroot()
    width, height = numbers(root.get("size"), 2)
    places = {}
    for child in root:
        if child.tag.lower() not in ("font", "default"):
            lay_out(child, (0, 0, width, height), places)
    return places


def page_controls(places, tab, page):
    """The names of the controls on the tab layout's page, in markup order;
    the page's own root is not among them."""
    root = list(places[tab].element)[page]
    return [e.get("name") for e in root.iter() if e is not root and e.get("name")]
