"""Holds each screenshot of the walk against the kit's own render of that page
in that state: skin_page.exe under Wine in the same prefix, so with the same
fonts and font substitutes, told the page's texts and the bar's value.

What differs for good reasons is left out by name, not by a loose tolerance:
- the rounded corners: outside the window's region the screen may show what
  lies behind the window, so the render leaves those pixels transparent and
  they are not compared;
- the pointer's hover: the walk takes the pointer off the window and waits
  for the hover image to go before each screenshot;
- a text caret: this skin has no edit control, so there is none.
Measured on every screenshot of the cases (page 0, 1, 2, 3 in the win64 and
the win32 prefix, the failure page in win64): every other pixel is equal in
every channel. Hence the tolerance is none."""
import os
import subprocess
import urllib.parse

from PIL import Image, ImageChops, ImageDraw

import skin_places
import walk

CHANNEL_TOLERANCE = 0  # how far a channel may be off for a pixel to count as equal
PIXEL_TOLERANCE = 0  # how many differing pixels a region may hold
STATUS_TEXT = "正在安装，请不要关闭"
FAILED_TEXT = "安装失败"


def shot_states(program_files):
    """What each screenshot of the walk shows, by its file name: the page and
    the state the render is told (unnamed states stay as the skin has them)."""
    return {
        "page0.png": (walk.SKIN.KX_PAGE_AGREEMENT, {}),
        "page1.png": (walk.SKIN.KX_PAGE_INSTALL_FOLDER, {"folder": program_files + "\\kx"}),
        "page2.png": (walk.SKIN.KX_PAGE_PROGRESS, {"bar": 100, "progress": STATUS_TEXT + " 100.0%"}),
        "page3.png": (walk.SKIN.KX_PAGE_COMPLETION, {}),
        "page2-failed.png": (walk.SKIN.KX_PAGE_PROGRESS, {"bar": 100, "progress": FAILED_TEXT}),
    }


def render(build, env, page, state, path):
    """The kit's render of the page in that state, written to path."""
    tool = os.path.join(build, "tools", "skin_viewer", "skin_page.exe")
    # Percent-encoded: Wine reads the command line in the locale's code page.
    argv = ["wine", tool, walk.windows_path(path), str(page)] + [
        "%s=%s" % (key, urllib.parse.quote(str(value), safe="")) for key, value in state.items()]
    run = subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         stdin=subprocess.DEVNULL, timeout=60)
    if run.returncode != 0 or not os.path.exists(path):
        raise walk.WalkError("the kit did not render page %d: %s"
                             % (page, run.stderr.decode(errors="replace").strip()))


def differing_pixels(shot, kit, regions):
    """{region name: differing pixels} for the regions (name, (x, y, w, h))
    that hold more than the tolerance, and "elsewhere" for the rest of the
    window; pixels the render leaves transparent are not the window's."""
    channels = ImageChops.difference(shot, kit.convert("RGB")).split()
    worst = ImageChops.lighter(ImageChops.lighter(channels[0], channels[1]), channels[2])
    wrong = ImageChops.multiply(worst.point(lambda v: 255 if v > CHANNEL_TOLERANCE else 0),
                                kit.getchannel("A").point(lambda a: 255 if a else 0))
    counts, rest = {}, wrong.copy()
    for name, (x, y, w, h) in regions:
        counts[name] = wrong.crop((x, y, x + w, y + h)).histogram()[255]
        ImageDraw.Draw(rest).rectangle((x, y, x + w - 1, y + h - 1), fill=0)
    counts["elsewhere"] = rest.histogram()[255]
    return {name: count for name, count in counts.items() if count > PIXEL_TOLERANCE}


def mismatch(shot_path, render_folder, places, build, env, program_files):
    """None when the screenshot shows its page as the kit renders it;
    otherwise what differs: the page, its named controls whose rectangles
    hold differing pixels and "elsewhere" for the rest."""
    name = os.path.basename(shot_path)
    page, state = shot_states(program_files)[name]
    os.makedirs(render_folder, exist_ok=True)
    render_path = os.path.join(render_folder, name)
    render(build, env, page, state, render_path)
    shot = Image.open(shot_path).convert("RGB")
    kit = Image.open(render_path).convert("RGBA")
    what = "page %d (%s) differs from the kit's render (%s)" % (page, shot_path, render_path)
    if shot.size != kit.size:
        return what + " in size: %dx%d, the kit's %dx%d" % (shot.size + kit.size)
    names = skin_places.page_controls(places, walk.SKIN.KX_SKIN_TAB_INSTALL, page)
    differing = differing_pixels(shot, kit, [(n, places[n].rect) for n in names])
    if not differing:
        return None
    return what + " at " + ", ".join("%s (%d pixels)" % item for item in differing.items())
