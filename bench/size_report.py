#!/usr/bin/env python3
"""Size report of the shipped setup.exe: the image's sections, then who fills
.text, .rdata and .eh_frame, by library and by object, from the linker map
that the setup target writes.

usage: size_report.py [--build build] [--exe <setup.exe>] [--map <setup.map>] [--top 15]
                      [--objdump i686-w64-mingw32-objdump]
The default is the shipped build/dist/setup.exe and build/KxInstall/setup.map."""
import argparse
import collections
import os
import re
import subprocess
import sys

# Output sections whose contributors are listed.
LISTED = (".text", ".rdata", ".eh_frame")

# Libraries of the toolchain, gathered into the parts the report totals.
RUNTIME_PARTS = (
    ("static C++ runtime (libstdc++)", ("libstdc++.a", "libsupc++.a")),
    ("GCC support (libgcc, libgcc_eh)", ("libgcc.a", "libgcc_eh.a")),
    ("winpthreads", ("libwinpthread.a", "libpthread.a")),
    ("zlib", ("libz.a",)),
    ("minizip", ("libminizip.a",)),
    ("MinGW C runtime (mingwex, mingw32, msvcrt, crt objects)",
     ("libmingwex.a", "libmingw32.a", "libmsvcrt.a", "libmoldname.a", "crt2.o", "crtbegin.o",
      "crtend.o")),
)


def sections(objdump, path):
    """(name, size) of each section of the image, as objdump lists them."""
    listing = subprocess.run([objdump, "-h", path], check=True, capture_output=True,
                             text=True).stdout
    return [(fields[1], int(fields[2], 16)) for fields in map(str.split, listing.splitlines())
            if len(fields) >= 7 and fields[0].isdigit()]


def owner(path):
    """The library (or object) an input section comes from: "libkit_core.a"
    for "kit/core/libkit_core.a(Control.cpp.obj)", and the object itself."""
    match = re.match(r"^(.*\.a)\((.*)\)$", path)
    if match:
        return os.path.basename(match.group(1)), match.group(2)
    return os.path.basename(path), os.path.basename(path)


def map_contributions(path):
    """{output section: [(library, object, size)]} from a GNU ld map."""
    contributions = collections.defaultdict(list)
    output = None
    pending = None
    in_layout = False
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("Linker script and memory map"):
                in_layout = True
                continue
            if not in_layout:
                continue
            head = re.match(r"^(\.\S+)(\s|$)", line)
            if head:
                output, pending = head.group(1), None
                continue
            piece = re.match(r"^ (\.\S+|COMMON)(?:\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*))?$",
                             line)
            if piece:
                if piece.group(2) is None:
                    pending = piece.group(1)  # a long name: the rest is on the next line
                    continue
                size, source = int(piece.group(3), 16), piece.group(4)
            else:
                rest = re.match(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
                if not (pending and rest):
                    pending = None
                    continue
                size, source = int(rest.group(2), 16), rest.group(3)
            pending = None
            if size and output in LISTED:
                contributions[output].append(owner(source) + (size,))
    return contributions


def kb(size):
    return "%9.1f KB" % (size / 1024.0)


def print_table(title, rows, total, top):
    print("\n%s" % title)
    for name, size in rows[:top]:
        print("  %-58s %s %5.1f%%" % (name, kb(size), 100.0 * size / total if total else 0))
    rest = sum(size for _, size in rows[top:])
    if rest:
        print("  %-58s %s" % ("(%d more)" % (len(rows) - top), kb(rest)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    parser.add_argument("--exe")
    parser.add_argument("--map")
    parser.add_argument("--top", type=int, default=15)
    parser.add_argument("--objdump", default="i686-w64-mingw32-objdump")
    args = parser.parse_args()
    exe = args.exe or os.path.join(args.build, "dist", "setup.exe")
    linker_map = args.map or os.path.join(args.build, "KxInstall", "setup.map")

    print("%s: %d bytes (%s)" % (os.path.normpath(exe), os.path.getsize(exe),
                                 kb(os.path.getsize(exe)).strip()))
    for name, size in sections(args.objdump, exe):
        print("  %-16s %s" % (name, kb(size)))

    contributions = map_contributions(linker_map)
    if not contributions:
        sys.exit("no sections found in %s" % linker_map)
    parts = collections.Counter()
    for section in LISTED:
        pieces = contributions[section]
        total = sum(size for _, _, size in pieces)
        libraries, objects = collections.Counter(), collections.Counter()
        for library, obj, size in pieces:
            libraries[library] += size
            objects[obj if library == obj else "%s(%s)" % (library, obj)] += size
        print("\n== %s: %s from the map" % (section, kb(total).strip()))
        print_table("by library", libraries.most_common(), total, args.top)
        print_table("by object", objects.most_common(), total, args.top)
        for part, names in RUNTIME_PARTS:
            parts[part] += sum(size for library, _, size in pieces if library in names)
        parts["all listed sections"] += total

    whole = parts.pop("all listed sections")
    parts["the rest: the product's own code, import stubs"] = whole - sum(parts.values())
    print("\n== parts of %s together" % " + ".join(LISTED))
    print_table("by part", parts.most_common(), whole, len(parts))


if __name__ == "__main__":
    main()
