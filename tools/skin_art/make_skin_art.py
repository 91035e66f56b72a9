#!/usr/bin/env python3
"""Writes the skin's images, each with its exact name and size, as 8-bit RGBA
PNGs into <out>/Install_and_uninstall/, and the installer's icons into <icons>.

usage: make_skin_art.py <out> <icons>"""
import os
import sys

import backgrounds
import controls
import icons
from paint import save

FOLDER = "Install_and_uninstall"


def skin_images():
    """File name -> image, for every image the installer draws."""
    images = {}
    for number, page in enumerate(backgrounds.PAGES, 1):
        images["table_bg_install_%02d.png" % number] = page()
    for state in ("", "_hover", "_press"):
        images["icon_public_hide%s.png" % state] = controls.minimise_glyph(state)
        images["icon_public_close%s.png" % state] = controls.close_glyph(state)
        images["btn_return%s.png" % state] = controls.back_arrow(state)
        images["btn_modify%s.png" % state] = controls.modify_button(state)
        images["btn_experience%s.png" % state] = controls.pill_button("立即体验", state)
    for state in ("", "_hover"):  # the hover image serves as the pressed one too
        images["btn_install%s.png" % state] = controls.pill_button("立即安装", state)
    images["btn_unchecked.png"] = controls.option_box(selected=False)
    images["btn_select.png"] = controls.option_box(selected=True)
    images["table_bg_Installation_path.png"] = controls.path_box()
    images["table_bg_progress_bar.png"] = controls.progress_track()
    images["table_progress_bar.png"] = controls.progress_fill()
    return images


def main(out, icon_dir):
    folder = os.path.join(out, FOLDER)
    os.makedirs(folder, exist_ok=True)
    for name, image in skin_images().items():
        save(image, os.path.join(folder, name))
    os.makedirs(icon_dir, exist_ok=True)
    icons.write_icon(os.path.join(icon_dir, "setup.ico"))
    icons.write_icon(os.path.join(icon_dir, "kx_shortcut.ico"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
