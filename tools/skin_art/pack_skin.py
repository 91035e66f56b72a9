#!/usr/bin/env python3
"""Packs a skin folder into the skin archive: the markup at the top, the
folder entry "Install_and_uninstall/" stored, every file deflated, fixed times
so that the same sources give the same bytes. Fails when the archive grows
past the size limit.

usage: pack_skin.py <skin folder> <archive> <limit in bytes>"""
import os
import sys
import zipfile

STAMP = (2026, 1, 1, 0, 0, 0)


def entries(folder):
    """(stored name, path) in archive order: files of the top level, then each
    folder's entry followed by its files."""
    names = sorted(os.listdir(folder))
    for name in names:
        if os.path.isfile(os.path.join(folder, name)):
            yield name, os.path.join(folder, name)
    for name in names:
        sub = os.path.join(folder, name)
        if os.path.isdir(sub):
            yield name + "/", None
            for file in sorted(os.listdir(sub)):
                yield name + "/" + file, os.path.join(sub, file)


def main(folder, archive, limit):
    with zipfile.ZipFile(archive, "w") as z:
        for name, path in entries(folder):
            info = zipfile.ZipInfo(name, STAMP)
            info.create_system = 0  # attributes in MS-DOS form, as Windows tools write them
            if path is None:
                info.external_attr = 0x10  # MS-DOS directory bit
                z.writestr(info, b"", zipfile.ZIP_STORED)
            else:
                with open(path, "rb") as f:
                    z.writestr(info, f.read(), zipfile.ZIP_DEFLATED, 9)
    size = os.path.getsize(archive)
    if size > limit:
        os.remove(archive)
        sys.exit("skin archive is %d bytes, more than the limit of %d" % (size, limit))
    print("skin archive: %d bytes (limit %d)" % (size, limit))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]))
