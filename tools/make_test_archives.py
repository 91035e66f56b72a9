#!/usr/bin/env python3
"""Writes the small ZIP archives that the zip and extraction tests read.

Each archive shows one kind of entry or damage; the damaged ones are made by
writing a sound archive and patching header fields in both the local and the
central header.
"""
import io
import os
import struct
import sys
import zipfile

DOS_TIME = (2020, 5, 17, 12, 0, 0)


def entry(name, data=b"", method=zipfile.ZIP_DEFLATED, unix_mode=0o100644,
          dos_attributes=None, extra=b"", date_time=DOS_TIME):
    info = zipfile.ZipInfo(name, date_time)
    info.compress_type = method
    if dos_attributes is None:
        info.create_system = 3
        info.external_attr = unix_mode << 16
    else:
        info.create_system = 0
        info.external_attr = dos_attributes
    info.extra = extra
    return info, data


def build(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        for info, data in entries:
            archive.writestr(info, data, compress_type=info.compress_type, compresslevel=6)
    return bytearray(out.getvalue())


def central_headers(blob):
    """Yields (offset of the central header, name, offset of the local header)."""
    eocd = blob.rindex(b"PK\x05\x06")
    count, _, start = struct.unpack_from("<HII", blob, eocd + 10)
    at = start
    for _ in range(count):
        name_len, extra_len, comment_len = struct.unpack_from("<HHH", blob, at + 28)
        local = struct.unpack_from("<I", blob, at + 42)[0]
        yield at, bytes(blob[at + 46:at + 46 + name_len]).decode("utf-8"), local
        at += 46 + name_len + extra_len + comment_len


# Field offsets within the local and the central header.
FIELDS = {"flag": (6, 8, "<H"), "method": (8, 10, "<H"), "crc": (14, 16, "<I"),
          "size": (22, 24, "<I")}


def patch(blob, name, field, change):
    local_at, central_at, form = FIELDS[field]
    for central, entry_name, local in central_headers(blob):
        if entry_name == name:
            for at in (local + local_at, central + central_at):
                struct.pack_into(form, blob, at, change(struct.unpack_from(form, blob, at)[0]))
            return
    raise KeyError(name)


def extended_timestamp(modified, accessed, created):
    return struct.pack("<HHBiii", 0x5455, 13, 7, modified, accessed, created)


def basic():
    return build([
        entry("a.txt", b"alpha\n", method=zipfile.ZIP_STORED),
        entry("dir/sub/f.txt", b"nested file\n" * 100),
        entry("中文/文件.txt", "安装".encode("utf-8")),
        entry("empty/", method=zipfile.ZIP_STORED, unix_mode=0o40755),
        entry("ut.txt", b"times\n", extra=extended_timestamp(1600000000, 1600000100, 1500000000)),
        entry("dos_ro_hidden.txt", b"dos\n", dos_attributes=0x01 | 0x02 | 0x20),
        entry("unix_ro.txt", b"ro\n", unix_mode=0o100444),
    ])


def three():
    return build([entry("x%d.txt" % i, b"x" * i) for i in (1, 2, 3)])


REDUCTION_NAMES = ["C:\\a\\b.txt", "/x/y", "a/../b.txt", "../../c.txt", "x/../../d.txt",
                   "../e.txt", "..\\e.txt", "C:\\e.txt", "\\e.txt", "..", "a/.."]


def reduction():
    return build([entry(name, name.encode()) for name in REDUCTION_NAMES])


UNSAFE_NAMES = ["CON", "aux.txt", "sub/nul.dat", "Com1.log", "lpt9", "ab:c.txt", "x/s:t/u.txt",
                ".. /esc1.txt", ".../esc2.txt", "sub/... /esc3.txt"]
SAFE_NAMES = ["ok.txt", "console.txt", "com10.txt"]


def unsafe():
    return build([entry(name, b"unsafe") for name in UNSAFE_NAMES] +
                 [entry(name, b"safe") for name in SAFE_NAMES])


def damaged():
    blob = build([
        entry("encrypted.txt", b"secret", method=zipfile.ZIP_STORED),
        entry("bzip2.txt", b"bzip2 data " * 20, method=zipfile.ZIP_BZIP2),
        entry("crc.txt", b"checked " * 50),
        entry("short.txt", b"declared longer " * 50),
        entry("good.txt", b"good\n"),
    ])
    patch(blob, "encrypted.txt", "flag", lambda flag: flag | 1)
    patch(blob, "crc.txt", "crc", lambda crc: crc ^ 0xFFFFFFFF)
    patch(blob, "short.txt", "size", lambda size: size + 100)
    return blob


def slow():
    # Takes the installer a few seconds: long enough to close it meanwhile.
    return build([entry("slow/%04d.bin" % i, bytes([i % 256]) * 16384, method=zipfile.ZIP_STORED)
                  for i in range(3000)])


def long_names():
    return build([
        entry("short.txt", b"short"),
        entry("L" * 40 + "/" + "M" * 150 + ".txt", b"long"),
        entry("N" * 300, b"too long a stored name", method=zipfile.ZIP_STORED),
    ])


def many():
    # Exactly 65,535 entries: the end record's count is 0xFFFF, which minizip
    # treats specially.
    return build([entry("%05d" % i, method=zipfile.ZIP_STORED) for i in range(65535)])


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    archives = {
        "basic.zip": basic(), "three.zip": three(), "reduction.zip": reduction(),
        "unsafe.zip": unsafe(), "damaged.zip": damaged(), "long.zip": long_names(),
        "many.zip": many(), "slow.zip": slow(), "empty.zip": build([]),
    }
    archives["truncated.zip"] = archives["three.zip"][:len(archives["three.zip"]) // 2]
    for name, blob in archives.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(blob)


if __name__ == "__main__":
    main()
