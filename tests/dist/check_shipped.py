#!/usr/bin/env python3
"""The program as it ships: no debug section in it, ASLR and DEP still on
(DYNAMIC_BASE, NX_COMPAT), and a debug link naming the debug file of the build
tree by its name and checksum, so that gdb takes that file for it.

usage: check_shipped.py <shipped exe> <debug file>
Environment: KX_OBJDUMP, KX_OBJCOPY (the cross binutils)."""
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def tool(name, *args):
    return subprocess.run([os.environ[name], *args], check=True, capture_output=True,
                          text=True).stdout


def debug_link(exe):
    """(file name, CRC-32) that the .gnu_debuglink section holds, or None."""
    with tempfile.TemporaryDirectory() as scratch:
        dumped = os.path.join(scratch, "link")
        subprocess.run([os.environ["KX_OBJCOPY"], "--dump-section", ".gnu_debuglink=" + dumped,
                        exe, os.path.join(scratch, "copy.exe")], capture_output=True)
        if not os.path.exists(dumped):
            return None
        with open(dumped, "rb") as f:
            data = f.read()
    name = data[:data.index(b"\0")].decode()
    return name, struct.unpack_from("<I", data, len(data) - 4)[0]


def main():
    exe, debug = sys.argv[1:3]
    failures = []
    sections = [fields[1] for fields in map(str.split, tool("KX_OBJDUMP", "-h", exe).splitlines())
                if len(fields) >= 7 and fields[0].isdigit()]
    debug_sections = [name for name in sections if name.startswith(".debug")]
    if debug_sections:
        failures.append("debug sections in the image: " + ", ".join(debug_sections))

    headers = tool("KX_OBJDUMP", "-p", exe)
    flags = headers[headers.index("DllCharacteristics"):headers.index("SizeOfStackReserve")]
    for flag in ("DYNAMIC_BASE", "NX_COMPAT"):
        if flag not in flags.split():
            failures.append("%s is not set" % flag)

    with open(debug, "rb") as f:
        want = (os.path.basename(debug), zlib.crc32(f.read()))
    got = debug_link(exe)
    if got != want:
        failures.append("debug link %r, want %r" % (got, want))

    for failure in failures:
        print("FAIL: %s: %s" % (exe, failure))
    if not failures:
        print("ok: %s ships without debug info (%d bytes), with %s, linked to %s" %
              (exe, os.path.getsize(exe), " and ".join(("DYNAMIC_BASE", "NX_COMPAT")), debug))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
