#!/usr/bin/env python3
"""A crash of a program as it ships resolves to function and line as a
developer's gdb resolves it, through the shipped file's debug link: the crash
child, stripped and linked to its debug file as setup.exe is, writes through a
null pointer under Wine; the fault address of the report in the log
(section:offset) and the return addresses of its call stack go through
addr2line on the shipped file, which follows the link to the debug file beside
it and takes that file only when its checksum matches.

usage: resolve_crash.py <shipped crash child> <CrashChild.cpp>
Environment: the Wine prefix's (WINEPREFIX, ...), KX_OBJDUMP, KX_ADDR2LINE."""
import glob
import os
import re
import subprocess
import sys

LOG = "drive_c/users/*/AppData/Local/kx/data/kxlog/ll.log"
FAULT = re.compile(r"Fault address:  [0-9A-F]{8} ([0-9A-F]{2}):([0-9A-F]{8}) ")
STACK = re.compile(r"^[0-9A-F]{8}  [0-9A-F]{8}  ([0-9A-F]{4}):([0-9A-F]{8}) (.*?)\r?$", re.M)


def tool(name, *args):
    return subprocess.run([os.environ[name], *args], check=True, capture_output=True,
                          text=True).stdout


def log_text():
    logs = glob.glob(os.path.join(os.environ["WINEPREFIX"], LOG))
    if not logs:
        return ""
    with open(logs[0], encoding="latin-1") as f:
        return f.read()


def resolve(shipped, section, offset):
    """(function, "file:line") of section:offset in the shipped image;
    sections count from 1 as the report gives them."""
    starts = [int(fields[3], 16) for fields in map(str.split, tool("KX_OBJDUMP", "-h", shipped)
                                                   .splitlines())
              if len(fields) >= 7 and fields[0].isdigit()]
    address = starts[section - 1] + offset
    function, place = tool("KX_ADDR2LINE", "-f", "-C", "-e", shipped,
                           "0x%x" % address).split("\n")[:2]
    return function, os.path.basename(place.split(" ")[0])


def line_of(source, text):
    """The number of the source line that reads exactly so."""
    with open(source) as f:
        for number, line in enumerate(f, 1):
            if line.rstrip("\n") == text:
                return number
    raise SystemExit("%s not in %s" % (text, source))


def main():
    child, source = sys.argv[1:3]
    before = len(log_text())
    with open(os.devnull, "w") as quiet:  # a file, not a pipe: see tests/wine/run_test.sh
        subprocess.run(["wine", child, "access"], stdout=quiet, stderr=quiet, timeout=60)
    report = log_text()[before:]
    fault = FAULT.search(report)
    stack = [entry for entry in STACK.findall(report) if entry[2].endswith(os.path.basename(child))]
    if not fault or len(stack) < 2:
        print("FAIL: no report with a fault address and a caller in the log:\n" + report)
        return 1

    failed = 0

    def check(what, section, offset, ok):
        nonlocal failed
        function, place = resolve(child, section, offset)
        passed = ok(function, place)
        print("%s: %s %02X:%08X resolves to %s at %s" %
              ("ok" if passed else "FAIL", what, section, offset, function, place))
        failed += not passed

    want = "%s:%d" % (os.path.basename(source), line_of(source, "    *nowhere = 1;"))
    check("fault address", int(fault.group(1), 16), int(fault.group(2), 16),
          lambda function, place: "WriteThroughNull" in function and place == want)
    # Callers' entries are return addresses: the call lies just before them.
    for section, offset, _ in stack[1:]:
        check("caller", int(section, 16), int(offset, 16) - 1,
              lambda function, place: "??" not in function + place)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
