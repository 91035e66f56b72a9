"""Walks the wizard of setup.exe under Wine as a user does: real mouse clicks
(xdotool) at the places the skin markup gives its controls, found by the names
the wizard finds them by (resources/KxSkinNames.h), each page
recognised by the skin's own images on the screen (read by kx_window_watch
inside Wine), a screenshot of each page with the pointer off the window.

The caller gives the Wine environment (WINEPREFIX, DISPLAY, ...) in env."""
import os
import subprocess
import time

import skin_names
import skin_places

SKIN = skin_names.read()
TITLE = "Tavimo"
STATES = ("normalimage", "hotimage", "pushedimage")
END = 10  # pixels at each end of the progress images that are drawn unscaled
REST = (0, 0)  # where the pointer waits: a screen corner the centred window does not reach


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WalkError(Exception):
    pass


class Walk:
    def __init__(self, build, markup, art, env):
        self.tools = os.path.join(build, "tools", "walkthrough")
        self.art = art
        self.env = env
        self.places = skin_places.read(markup)
        self.origin = None
        self.pointer = None  # the client point the walk left the pointer on, if any
        self.setup = None

    # --- what is on the screen -------------------------------------------

    def watch(self, *steps, timeout_ms=30000, title=TITLE):
        """Runs kx_window_watch on the window with the title; gives its exit
        code, its "name=value" lines and its whole output."""
        argv = ["wine", os.path.join(self.tools, "kx_window_watch.exe"), "title:" + title,
                "timeout:%d" % timeout_ms] + list(steps)
        run = subprocess.run(argv, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             stdin=subprocess.DEVNULL, timeout=timeout_ms / 1000 + 30)
        lines = dict(line.split("=", 1) for line in run.stdout.decode().split("\n") if "=" in line)
        if "window" in lines:
            self.origin = tuple(int(v) for v in lines["window"].split(",")[:2])
        return run.returncode, lines, run.stdout.decode()

    def image(self, name, part=None):
        path = windows_path(os.path.join(self.art, name))
        return path + ("#%d,%d,%d,%d" % part if part else "")

    def button_spec(self, control):
        place = self.places[control]
        images = sorted({self.image(place.image(state)) for state in STATES if place.image(state)})
        return "%s@%d,%d" % ("|".join(images), place.rect[0], place.rect[1])

    def bar_end_spec(self, attribute, right):
        """One end of the progress bar's track (bkimage) or fill (foreimage)."""
        place = self.places[SKIN.KX_SKIN_INSTALL_PRG]
        x, y, w, h = place.rect
        width = 103 if right else END  # the images are 103 pixels wide
        part = (width - END, 0, END, h) if right else (0, 0, END, h)
        return self.image(place.image(attribute), part), (x + w - END if right else x, y)

    def page_spec(self, page):
        if page == SKIN.KX_PAGE_PROGRESS:
            track, at = self.bar_end_spec("bkimage", False)
            fill, _ = self.bar_end_spec("foreimage", False)
            return "%s|%s@%d,%d" % (track, fill, at[0], at[1])
        return self.button_spec({SKIN.KX_PAGE_AGREEMENT: SKIN.KX_SKIN_INSTALL_BTN,
                                 SKIN.KX_PAGE_INSTALL_FOLDER: SKIN.KX_SKIN_INSTALL_BTN1,
                                 SKIN.KX_PAGE_COMPLETION: SKIN.KX_SKIN_COMPLETE_BTN}[page])

    def completion_spec(self):
        """The bar filled to its right end: only a value of 100 draws the
        fill's own right end there."""
        fill, at = self.bar_end_spec("foreimage", True)
        return "%s@%d,%d" % (fill, at[0], at[1])

    def wait_full_bar(self):
        code, _, out = self.watch("wait:" + self.completion_spec())
        if code != 0:
            raise WalkError("the progress bar never filled: " + out.strip())

    def wait_page(self, page, timeout_ms=30000):
        code, _, out = self.watch("wait:" + self.page_spec(page), timeout_ms=timeout_ms)
        if code != 0:
            raise WalkError("page %d did not show: %s" % (page, out.strip()))

    def page_stays_away(self, page, ms):
        """True when the page does not show within ms."""
        code, _, _ = self.watch("wait:" + self.page_spec(page), timeout_ms=ms)
        return code != 0

    def leave(self, page):
        """Takes the pointer off the window, as a user's screenshot has it,
        and waits until the page's control it was on has lost its hover image:
        until it shows its normal image in exact colours, since a hover image
        can lie within the usual colour tolerance of it (the usual share of
        pixels may still differ: the image's edges blend with the page). No
        text of this skin changes colour under a pointer the walk leaves."""
        if self.pointer is None:
            return
        at, self.pointer = self.pointer, None
        self.move_pointer(REST)
        steps = ["wait:%s@%d,%d" % (self.image(place.image("normalimage")), *place.rect[:2])
                 for place in self.controls_at(page, at) if place.image("normalimage")]
        if steps:
            code, _, out = self.watch("near:0", *steps, timeout_ms=10000)
            if code != 0:
                raise WalkError("page %d keeps a hover image with the pointer off the window: %s"
                                % (page, out.strip()))

    def controls_at(self, page, point):
        names = skin_places.page_controls(self.places, SKIN.KX_SKIN_TAB_INSTALL, page)
        return [self.places[n] for n in names if self.places[n].holds(point)]

    def shot(self, page, path):
        self.leave(page)
        code, _, out = self.watch("capture:" + windows_path(path))
        if code != 0:
            raise WalkError("no screenshot %s: %s" % (path, out.strip()))
        return path

    # --- what the user does ----------------------------------------------

    def move_pointer(self, screen_point):
        subprocess.run(["xdotool", "mousemove", "--sync"] + [str(v) for v in screen_point],
                       env=self.env, check=True)

    def start(self, setup_exe):
        self.move_pointer(REST)
        self.pointer = None
        self.setup = subprocess.Popen(["wine", setup_exe], env=self.env, cwd=os.path.dirname(setup_exe),
                                      stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)

    def click(self, control):
        """As a user does: onto the control, and once a button shows its hover
        image (the window takes input), the click."""
        place = self.places[control]
        cx, cy = place.centre()
        self.move_pointer((self.origin[0] + cx, self.origin[1] + cy))
        self.pointer = (cx, cy)
        hover = place.image("hotimage")
        if hover:
            code, _, out = self.watch("wait:%s@%d,%d" % (self.image(hover), *place.rect[:2]),
                                      timeout_ms=10000)
            if code != 0:
                raise WalkError("%s does not light up under the pointer: %s" % (control, out.strip()))
        subprocess.run(["xdotool", "click", "1"], env=self.env, check=True)

    def exit_code(self, timeout_s=30):
        try:
            return self.setup.wait(timeout_s)
        except subprocess.TimeoutExpired:
            self.setup.kill()
            raise WalkError("setup.exe did not end within %d s" % timeout_s)

    def through_to_progress(self, shots):
        """Page 0, custom install, page 1, install: the progress page is up.
        Saves page0.png, page1.png and page2.png in the shots folder."""
        taken = []
        self.wait_page(SKIN.KX_PAGE_AGREEMENT)
        taken.append(self.shot(SKIN.KX_PAGE_AGREEMENT, os.path.join(shots, "page0.png")))
        self.click(SKIN.KX_SKIN_CUSTOM_BTN)
        self.wait_page(SKIN.KX_PAGE_INSTALL_FOLDER)
        taken.append(self.shot(SKIN.KX_PAGE_INSTALL_FOLDER, os.path.join(shots, "page1.png")))
        self.click(SKIN.KX_SKIN_INSTALL_BTN1)
        self.wait_page(SKIN.KX_PAGE_PROGRESS)
        return taken

    def install(self, setup_exe, shots):
        """The whole road of a good installation; gives the screenshots and
        setup.exe's exit code."""
        os.makedirs(shots, exist_ok=True)
        self.start(setup_exe)
        taken = self.through_to_progress(shots)
        self.wait_full_bar()
        taken.append(self.shot(SKIN.KX_PAGE_PROGRESS, os.path.join(shots, "page2.png")))
        self.wait_page(SKIN.KX_PAGE_COMPLETION)
        taken.append(self.shot(SKIN.KX_PAGE_COMPLETION, os.path.join(shots, "page3.png")))
        self.click(SKIN.KX_SKIN_COMPLETE_BTN)
        return taken, self.exit_code()

    def failed_install(self, setup_exe, shots):
        """A road that must stop on the progress page: once the bar is full
        (a failed install ends with it full too) it waits past the time page 3
        would take, saves page2-failed.png, closes with the close button;
        gives (screenshots, whether page 3 stayed away, exit code)."""
        os.makedirs(shots, exist_ok=True)
        self.start(setup_exe)
        taken = self.through_to_progress(shots)
        self.wait_full_bar()
        stayed = self.page_stays_away(SKIN.KX_PAGE_COMPLETION, 2500)
        taken.append(self.shot(SKIN.KX_PAGE_PROGRESS, os.path.join(shots, "page2-failed.png")))
        self.click(SKIN.KX_SKIN_CLOSEBTN2)
        return taken, stayed, self.exit_code()


def wait_for_file(path, holding=b"", timeout_s=15):
    """True once the file exists and holds the given bytes: a program that
    writes it has created it before it has written to it."""
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        if os.path.exists(path):
            with open(path, "rb") as f:
                if holding in f.read():
                    return True
        time.sleep(0.05)
    return False
