#!/usr/bin/env python3
"""Packs the sample payload kx.zip: the two stand-in programs at the top and a
few folders of small files, Chinese names among them (stored as UTF-8, with
the name flag set, as current archivers write them).

usage: make_payload.py <out.zip> <KXApp.exe> <KXUnInstall.exe>
"""
import random
import sys
import zipfile

TEXTS = {
    "readme.txt": "Tavimo sample payload.\r\n",
    "文档/使用说明.txt": "Tavimo 录屏：按 F9 开始录制，再按一次停止。\r\n",
    "文档/许可协议.txt": "示例许可协议，仅用于测试安装程序。\r\n",
    "语言/简体中文.ini": "[strings]\r\ntitle=Tavimo 录屏\r\n",
    "语言/English.ini": "[strings]\r\ntitle=Tavimo recorder\r\n",
    "plugins/录屏编码器/settings.ini": "[encoder]\r\nfps=30\r\n",
    "plugins/录屏编码器/预设/高清 1080p.json": '{"width": 1920, "height": 1080}\r\n',
}


def main(out, app, uninstaller):
    rng = random.Random(13)
    # Fixed time stamps, so the archive is the same on every build.
    stamp = (2026, 1, 5, 7, 4, 8)
    with zipfile.ZipFile(out, "w", compression=zipfile.ZIP_DEFLATED) as z:
        for name, path in (("KXApp.exe", app), ("KXUnInstall.exe", uninstaller)):
            with open(path, "rb") as f:
                z.writestr(zipfile.ZipInfo(name, stamp), f.read(), zipfile.ZIP_DEFLATED)
        for name, text in TEXTS.items():
            z.writestr(zipfile.ZipInfo(name, stamp), text.encode("utf-8"), zipfile.ZIP_DEFLATED)
        # Some data that does not deflate well, as real payloads have.
        z.writestr(zipfile.ZipInfo("data/样本.bin", stamp), rng.randbytes(96 * 1024),
                   zipfile.ZIP_DEFLATED)


if __name__ == "__main__":
    main(*sys.argv[1:])
