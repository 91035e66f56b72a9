#!/usr/bin/env python3
"""Makes one reference tree and packs it the way vendors' build tools do.

Archives: Info-ZIP zip, 7-Zip, bsdtar, Python's zipfile with folder entries
written through the file system and by hand (no attributes), the Java/.NET
form (written here: host 0, no attributes, data descriptors), and a ZIP64
archive of more than 65,535 entries. The packers run with a fixed time zone,
since the DOS time in every archive is local time; the extraction test runs in
the same zone.
"""
import os
import random
import shutil
import struct
import subprocess
import sys
import time
import zipfile
import zlib

ZONE = "Asia/Shanghai"  # UTC+8 without daylight saving since 1991
OLD_TIME = 803211631    # 1995-06-15 10:20:31 UTC, an odd second
TREE_TIME = 1709971625  # 2024-03-09 08:07:05 UTC
ZIP64_ENTRIES = 70000


def random_bytes(rng, size):
    return bytes(rng.getrandbits(8) for _ in range(size))


def make_tree(root):
    rng = random.Random(12)
    big = (b"Tavimo screen recorder " * 3000) + random_bytes(rng, 60000)
    files = {
        "KXApp.exe": big,  # above one 16,384-byte piece, compressible and not
        "KXUnInstall.exe": b"MZ" + random_bytes(rng, 3000),
        "readme.txt": b"read-only\r\n",
        "empty.dat": b"",
        "old/legacy.ini": b"[legacy]\r\nbuilt=1995\r\n",
        "bin/plugins/codec/x264.dll": random_bytes(rng, 5000),
        "bin/plugins/codec.cfg": b"codec=x264\n",
        "中文/说明.txt": "安装说明\r\n".encode("utf-8"),
        "中文/字幕/默认.ass": "[Script Info]\r\n标题=默认\r\n".encode("utf-8"),
    }
    for name, data in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        os.utime(path, (TREE_TIME, OLD_TIME if name == "old/legacy.ini" else TREE_TIME))
    os.makedirs(os.path.join(root, "logs"))  # the empty folder
    os.chmod(os.path.join(root, "readme.txt"), 0o444)


def tree_entries(root):
    """(relative name with '/', is folder) in walk order, folders first."""
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        rel = os.path.relpath(folder, root).replace(os.sep, "/")
        prefix = "" if rel == "." else rel + "/"
        for name in dirs:
            yield prefix + name, True
        for name in sorted(files):
            yield prefix + name, False


def python_archive(root, out, folders_by_hand):
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, is_folder in tree_entries(root):
            if is_folder and folders_by_hand:
                # As a ZipInfo written by hand: external attributes stay 0.
                info = zipfile.ZipInfo(name + "/", time.localtime(TREE_TIME)[:6])
                z.writestr(info, b"")
            else:
                z.write(os.path.join(root, name), name)


def java_archive(root, out):
    """The form of Java's ZipOutputStream and .NET's ZipArchive: version made
    by 2.0 on host 0, external attributes 0 for folders and files alike,
    UTF-8 names flagged, deflated data followed by a data descriptor."""
    blob, central = bytearray(), bytearray()
    entries = list(tree_entries(root))
    for name, is_folder in entries:
        encoded = (name + "/" if is_folder else name).encode("utf-8")
        data = b""
        if not is_folder:
            with open(os.path.join(root, name), "rb") as f:
                data = f.read()
        lt = time.localtime(os.stat(os.path.join(root, name)).st_mtime)
        dos_time = (lt.tm_hour << 11) | (lt.tm_min << 5) | (lt.tm_sec // 2)
        dos_date = ((lt.tm_year - 1980) << 9) | (lt.tm_mon << 5) | lt.tm_mday
        crc = zlib.crc32(data)
        if is_folder:
            flag, method, packed = 0x0800, 0, b""
        else:
            squeeze = zlib.compressobj(6, zlib.DEFLATED, -15)
            flag, method, packed = 0x0808, 8, squeeze.compress(data) + squeeze.flush()
        offset = len(blob)
        sizes = (0, 0, 0) if flag & 8 else (crc, len(packed), len(data))
        blob += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, flag, method, dos_time, dos_date,
                            *sizes, len(encoded), 0) + encoded + packed
        if flag & 8:
            blob += struct.pack("<IIII", 0x08074B50, crc, len(packed), len(data))
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, flag, method, dos_time,
                               dos_date, crc, len(packed), len(data), len(encoded), 0, 0, 0, 0,
                               0, offset) + encoded
    blob += central + struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(entries), len(entries),
                                  len(central), len(blob), 0)
    with open(out, "wb") as f:
        f.write(blob)


def zip64_archive(out):
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED, allowZip64=True) as z:
        for i in range(ZIP64_ENTRIES):
            name = "many/d%03d/f%05d.txt" % (i // 100, i)
            z.writestr(zipfile.ZipInfo(name, (2024, 3, 9, 16, 7, 4)), name.encode())
    with open(out, "rb") as f:
        if b"PK\x06\x06" not in f.read()[-200:]:
            raise SystemExit("zipfile wrote no ZIP64 end record")


def main():
    out = sys.argv[1]
    os.environ["TZ"] = ZONE
    os.environ["LC_ALL"] = "C.UTF-8"
    time.tzset()
    shutil.rmtree(out, ignore_errors=True)
    tree = os.path.join(out, "tree")
    os.makedirs(tree)
    make_tree(tree)

    def run(*argv):
        subprocess.run(argv, cwd=tree, check=True, stdout=subprocess.DEVNULL)

    run("zip", "-q", "-r", os.path.join(out, "infozip.zip"), ".")
    run("7z", "a", "-tzip", "-bd", os.path.join(out, "7zip.zip"), ".")
    # As Windows' own tar.exe is used: "-C dir ." gives "./" names.
    run("bsdtar", "--format", "zip", "-cf", os.path.join(out, "bsdtar.zip"), "-C", tree, ".")
    python_archive(tree, os.path.join(out, "python.zip"), folders_by_hand=False)
    python_archive(tree, os.path.join(out, "python_hand.zip"), folders_by_hand=True)
    java_archive(tree, os.path.join(out, "java.zip"))
    zip64_archive(os.path.join(out, "zip64.zip"))


if __name__ == "__main__":
    main()
