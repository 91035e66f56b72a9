#!/usr/bin/env python3
"""Extraction benchmark: our extraction, miniunz and an NSIS installer of the
same files, side by side under one Wine prefix with a persistent wineserver.

Shapes (deflated at level 6): A 2,000 files of 1-64 KiB in 50 folders; B 20
files of 25 MiB; C one 512 MiB file, deflated and stored; D 20,000 files of at
most 4 KiB in 500 folders (the same 40 files per folder as A, so that D's cost
per file measures the walk over entries, not Wine's lookups in one huge
folder); E 70,000 files of the same kind in 1,750 folders, past the 65,535
entries of a plain end record, so its archive carries a ZIP64 end record.
Every run's output is verified by file count and CRC-32s.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import zlib
import zipfile

KIB = 1024
MIB = 1024 * KIB
PAYLOAD_VERSION = "1"


def shapes(scale):
    def n(count):
        return max(1, int(count * scale))
    return {
        "A": dict(files=n(2000), folders=50, low=1 * KIB, high=64 * KIB),
        "B": dict(files=20, folders=0, low=int(25 * MIB * scale), high=int(25 * MIB * scale)),
        "C": dict(files=1, folders=0, low=int(512 * MIB * scale), high=int(512 * MIB * scale)),
        "D": dict(files=n(20000), folders=n(500), low=1, high=4 * KIB),
        "E": dict(files=n(70000), folders=n(1750), low=1, high=4 * KIB),
    }


class Corpus:
    """Text-like bytes with some incompressible runs: slices of a fixed 4 MiB
    block, so any amount is cheap to make and deflates like real files."""

    def __init__(self, seed=1):
        rng = random.Random(seed)
        words = ["".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(2, 10)))
                 for _ in range(3000)]
        text = " ".join(rng.choice(words) for _ in range(600000)).encode()[:3 * MIB]
        self.block = text + rng.randbytes(MIB)
        self.rng = rng

    def make(self, size):
        parts, left = [], size
        while left > 0:
            take = min(left, self.rng.randint(4 * KIB, 64 * KIB))
            at = self.rng.randrange(0, len(self.block) - take)
            parts.append(self.block[at:at + take])
            left -= take
        return b"".join(parts)


def relative_names(shape):
    folders, count = shape["folders"], shape["files"]
    for i in range(count):
        if folders:
            yield "dir%03d/file%05d.bin" % (i % folders, i)
        else:
            yield "file%05d.bin" % i


def make_payload(root, shape, corpus, rng):
    for name in relative_names(shape):
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        size = rng.randint(shape["low"], shape["high"])
        with open(path, "wb") as f:
            if size > 64 * MIB:
                for _ in range(size // (16 * MIB)):
                    f.write(corpus.make(16 * MIB))
                f.write(corpus.make(size % (16 * MIB)))
            else:
                f.write(corpus.make(size))


def walk_files(root):
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            yield os.path.relpath(path, root).replace(os.sep, "/"), path


def crc_of(path):
    crc = 0
    with open(path, "rb") as f:
        while True:
            block = f.read(4 * MIB)
            if not block:
                return crc
            crc = zlib.crc32(block, crc)


def manifest(root):
    return {name: (os.path.getsize(path), crc_of(path)) for name, path in walk_files(root)}


def make_zip(root, archive, method):
    names = sorted(name for name, _ in walk_files(root))
    with zipfile.ZipFile(archive, "w", compression=method, compresslevel=6, allowZip64=True) as z:
        for name in names:
            z.write(os.path.join(root, name), name)
    if len(names) > 0xFFFF:
        with open(archive, "rb") as f:
            f.seek(-200, os.SEEK_END)
            if b"PK\x06\x06" not in f.read():
                raise SystemExit("%s has no ZIP64 end record" % archive)


NSIS_SCRIPT = """Unicode true
Name "bench"
OutFile "{out}"
SetCompressor zlib
{compress}
RequestExecutionLevel user
SilentInstall silent
CRCCheck off
InstallDir "$TEMP\\bench"
Section
SetOutPath "$INSTDIR"
File /r "{payload}\\*"
SectionEnd
"""


def make_nsis(root, installer, stored, template=NSIS_SCRIPT):
    script = installer + ".nsi"
    with open(script, "w") as f:
        f.write(template.format(out=installer, payload=root.replace("/", "\\"),
                                compress="SetCompress off" if stored else ""))
    subprocess.run(["makensis", "-V1", "-NOCD", script],
                   check=True, stdout=subprocess.DEVNULL)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Wine:
    def __init__(self, prefix, tests_dir):
        self.env = dict(os.environ, WINEPREFIX=prefix, WINEARCH="win64", WINEDEBUG="-all",
                        WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d")
        self.script = os.path.join(tests_dir, "wine", "prefix.sh")
        self.prefix = prefix

    def __enter__(self):
        subprocess.run(["bash", self.script, "start", self.prefix, "win64"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL)
        return self

    def __exit__(self, *exc):
        subprocess.run(["bash", self.script, "stop", self.prefix, "win64"], env=self.env)

    def run(self, argv):
        """Runs one Windows program; gives (wall seconds, peak RSS bytes, stdout, code).

        The peak is the process's VmHWM, sampled until it exits: the program
        runs in the launched process itself, and rusage would also count the
        high-water mark that the fork inherited from this script."""
        out = tempfile.TemporaryFile()
        started = time.perf_counter()
        proc = subprocess.Popen(["wine"] + argv, env=self.env, stdout=out,
                                stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        peak = 0
        while True:
            peak = max(peak, high_water_mark(proc.pid))
            pid, status = os.waitpid(proc.pid, os.WNOHANG)
            if pid:
                break
            time.sleep(0.005)
        wall = time.perf_counter() - started
        proc.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        return wall, peak, out.read().decode(errors="replace"), proc.returncode


def high_water_mark(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) * KIB
    except OSError:
        pass
    return 0


def verify(out_dir, expected):
    got = manifest(out_dir)
    if got != expected:
        missing = len(set(expected) - set(got))
        wrong = sum(1 for k in expected if k in got and got[k] != expected[k])
        raise SystemExit("output of %s differs: %d files, %d missing, %d wrong"
                         % (out_dir, len(got), missing, wrong))
    return len(got)


PLAN = {"A": ("A", zipfile.ZIP_DEFLATED), "B": ("B", zipfile.ZIP_DEFLATED),
        "C": ("C", zipfile.ZIP_DEFLATED), "Cs": ("C", zipfile.ZIP_STORED),
        "D": ("D", zipfile.ZIP_DEFLATED), "E": ("E", zipfile.ZIP_DEFLATED)}


def prepare(work, wanted, scale):
    """Makes what is missing of each wanted shape in work: the payload folder,
    <key>.zip and the silent NSIS installer <key>.exe; gives each shape's
    manifest by shape name."""
    corpus = Corpus()
    expected = {}
    for key in wanted:
        shape_name, method = PLAN[key]
        payload = os.path.join(work, "payload", shape_name)
        marker = payload + ".done"
        if not os.path.exists(marker) or open(marker).read() != PAYLOAD_VERSION:
            shutil.rmtree(payload, ignore_errors=True)
            print("making payload %s ..." % shape_name, flush=True)
            make_payload(payload, shapes(scale)[shape_name], corpus, random.Random(shape_name))
            with open(marker, "w") as f:
                f.write(PAYLOAD_VERSION)
            for stale in os.listdir(work):
                if stale.startswith(key + ".") or stale.startswith(shape_name + "s."):
                    os.remove(os.path.join(work, stale))
        archive = os.path.join(work, key + ".zip")
        installer = os.path.join(work, key + ".exe")
        if not os.path.exists(archive):
            print("making %s ..." % os.path.basename(archive), flush=True)
            make_zip(payload, archive + ".part", method)
            os.rename(archive + ".part", archive)
        if not os.path.exists(installer):
            print("making %s ..." % os.path.basename(installer), flush=True)
            make_nsis(payload, installer + ".part.exe", method == zipfile.ZIP_STORED)
            os.rename(installer + ".part.exe", installer)
        if shape_name not in expected:
            expected[shape_name] = manifest(payload)
    return expected


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--scale", type=float, default=1.0, help="size factor for a quick run")
    parser.add_argument("--runs", type=int, default=3,
                        help="runs per tool and shape; the best counts, since the machine may be shared")
    parser.add_argument("--shapes", default="A,B,C,Cs,D,E")
    args = parser.parse_args()

    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    work = os.path.abspath(os.path.join(args.build, "bench", "work-%g" % args.scale))
    os.makedirs(work, exist_ok=True)
    tools = {"kx": os.path.join(os.path.abspath(args.build), "bench", "kx_extract_bench.exe"),
             "miniunz": os.path.join(os.path.abspath(args.build), "bench", "miniunz.exe")}

    plan = PLAN
    wanted = args.shapes.split(",")
    expected = prepare(work, wanted, args.scale)

    # Rounds go over every shape in turn, with D and E right after A, so that
    # a change in the machine's load touches all shapes of a round alike.
    order = [key for key in ("A", "D", "E", "B", "C", "Cs") if key in wanted]
    results = {}
    with Wine(os.path.join(work, "wine"), os.path.join(source, "tests")) as wine:
        for run in range(args.runs):
            for key in order:
                for tool in ("kx", "miniunz", "nsis"):
                    results.setdefault((key, tool), []).append(
                        measure(wine, tools, tool, work, key, expected[plan[key][0]]))
            print("round %d of %d done" % (run + 1, args.runs), flush=True)
    for key in order:
        payload = expected[plan[key][0]]
        print_shape(key, results, sum(size for size, _ in payload.values()), len(payload))
    print_summary(order, results, expected, plan)


def measure(wine, tools, tool, work, key, expected):
    """One run of one tool on one shape, verified; gives (wall, peak RSS,
    seconds inside the extraction, peak working set) (the last two for kx)."""
    archive = os.path.join(work, key + ".zip")
    installer = os.path.join(work, key + ".exe")
    out = os.path.join(work, "out", tool)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    if tool == "kx":
        argv = [tools["kx"], windows_path(archive), windows_path(out)]
    elif tool == "miniunz":
        os.makedirs(out)
        argv = [tools["miniunz"], "-x", "-o", windows_path(archive), "-d", windows_path(out)]
    else:
        argv = [installer, "/S", "/D=" + windows_path(out)]
    subprocess.run(["sync"])
    wall, rss, stdout, code = wine.run(argv)
    inside = working_set = None
    if tool == "kx":
        fields = dict(kv.split("=") for kv in stdout.split())
        inside = float(fields["seconds"])
        working_set = int(fields["peak_working_set"])
        if code != 0:
            raise SystemExit("kx extraction reported failures: " + stdout)
    verify(out, expected)
    shutil.rmtree(out, ignore_errors=True)
    return wall, rss, inside, working_set


def best(values):
    return min(values)


def print_shape(key, results, payload_bytes, files):
    print("\nshape %s: %d files, %.1f MiB" % (key, files, payload_bytes / MIB))
    print("  %-8s %9s %9s %10s %13s" % ("tool", "seconds", "MB/s", "files/s", "peak RSS MiB"))
    for tool in ("kx", "miniunz", "nsis"):
        runs = results[(key, tool)]
        wall = best([r[0] for r in runs])
        rss = max(r[1] for r in runs)
        print("  %-8s %9.3f %9.1f %10.0f %13.1f" % (tool, wall, payload_bytes / 1e6 / wall, files / wall,
                                                    rss / MIB))
    inside = best([r[2] for r in results[(key, "kx")]])
    working_set = max(r[3] for r in results[(key, "kx")])
    print("  kx inside the extraction: %.3f s (%.1f MB/s, %.0f files/s), peak working set %.1f MiB"
          % (inside, payload_bytes / 1e6 / inside, files / inside, working_set / MIB))


def print_summary(wanted, results, expected, plan):
    def wall(key, tool):
        return best([r[0] for r in results[(key, tool)]])

    print("\nratios (best wall time of each; below 1 is faster than the other tool)")
    print("  %-5s %12s %12s" % ("shape", "kx/miniunz", "kx/nsis"))
    for key in wanted:
        print("  %-5s %12.3f %12.3f" % (key, wall(key, "kx") / wall(key, "miniunz"),
                                        wall(key, "kx") / wall(key, "nsis")))
    def inside_per_file(key):
        return best([r[2] for r in results[(key, "kx")]]) / len(expected[plan[key][0]])

    def wall_per_file(key):
        return wall(key, "kx") / len(expected[plan[key][0]])

    for small, large in (("A", "D"), ("D", "E")):
        if small in wanted and large in wanted:
            print("  %s/%s cost per file (inside the extraction): %.3f"
                  % (large, small, inside_per_file(large) / inside_per_file(small)))
            print("  %s/%s cost per file (wall): %.3f"
                  % (large, small, wall_per_file(large) / wall_per_file(small)))
    if "D" in wanted and "E" in wanted:
        print("  kx files/s inside the extraction: D %.0f, E %.0f (past 65,535 entries)"
              % (1 / inside_per_file("D"), 1 / inside_per_file("E")))
    if "A" in wanted and "C" in wanted:
        for column, label in ((1, "peak RSS"), (3, "peak working set")):
            peak = {k: max(r[column] for r in results[(k, "kx")]) for k in ("A", "C")}
            print("  kx %s C/A: %.3f (%.1f / %.1f MiB)"
                  % (label, peak["C"] / peak["A"], peak["C"] / MIB, peak["A"] / MIB))


if __name__ == "__main__":
    sys.exit(main())
