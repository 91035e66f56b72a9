#!/usr/bin/env python3
"""Refuses includes that would slip past the include roots (the README's layer
table). In product code, sources and resource scripts alike, a quoted include
must start from a root, the folder of a product library
("kit/window/WindowWnd.h", "resources/KxResourceIds.h"): a bare "Sibling.h"
resolves beside the including file whatever that file may use. In all code no
include may have a "." or ".." part, which walks out of a root (the roots are
links to the source folders).

usage: check_includes.py <source dir> --product <folder>... --others <folder>...
Prints file:line and the include for each refusal and exits with 1."""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]*)[">]')
SOURCES = (".h", ".hpp", ".c", ".cpp", ".rc")


def files(source_dir, folders):
    for folder in folders:
        for top, _, names in os.walk(os.path.join(source_dir, folder)):
            for name in sorted(names):
                if name.endswith(SOURCES):
                    yield os.path.join(top, name)


def refusal(kind, path, roots):
    parts = re.split(r"[/\\]", path)
    if any(part in (".", "..") for part in parts):
        return "has a '.' or '..' part"
    if roots and kind == '"' and parts[0] not in roots:
        return "does not start from an include root (%s)" % ", ".join(r + "/" for r in roots)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source_dir")
    parser.add_argument("--product", nargs="+", required=True)
    parser.add_argument("--others", nargs="*", default=[])
    args = parser.parse_args()

    refused = 0
    for roots, folders in ((args.product, args.product), ([], args.others)):
        for name in files(args.source_dir, folders):
            with open(name, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    why = match and refusal(match.group(1), match.group(2), roots)
                    if why:
                        print("%s:%d: %s %s" % (os.path.relpath(name, args.source_dir), number,
                                                line.strip(), why), file=sys.stderr)
                        refused += 1
    if refused:
        print("include check: %d include(s) refused; write includes from their root, "
              "as in \"kit/window/WindowWnd.h\"" % refused, file=sys.stderr)
    return 1 if refused else 0


if __name__ == "__main__":
    sys.exit(main())
