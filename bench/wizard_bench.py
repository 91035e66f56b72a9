#!/usr/bin/env python3
"""Wizard benchmark: setup.exe against an NSIS installer of the same files,
a bare MinGW window and the bare extraction, under one Wine prefix in Xvfb
with a window manager.

Measured by kx_window_watch inside Wine, one clock for all (QueryPerformance-
Counter), the screen read back from the X server:
- drawn: in runs of their own (nothing installed, the programs taking turns),
  from CreateProcess to the first moment the screen shows the window's
  finished first frame: for setup.exe the skin's install button at its place
  (the kit paints the whole layered window at once), for the bare window and
  the NSIS installer their settled first frame captured in a calibration run
  (at most 2 pixels in 1,000 may differ, for a caret);
- install: from the click on install (SendInput at the button, after the
  pointer has moved onto it and setup.exe's button shows its hover image) to the screen
  showing completion: setup.exe's bar filled to its right end (drawn only at
  100 %), NSIS's settled "Completed" page from its calibration run;
- bare extraction: kx_extract_bench on the same archive, its own time inside
  the extraction and the wall time of the whole process;
- beside the install: the CPU time of setup.exe's UI thread (its first
  thread, read by the watcher from click to completion), and the paints and
  UI-thread CPU time of kx_wizard_profile, the same wizard with a clock on it,
  installing the same archive the same way;
- the start's profile: kx_wizard_profile's milestones from the creation of
  its process to its first frame, and the pieces of the start timed one by
  one in a process of their own.
Every install is verified against the payload's manifest (file count, sizes
and CRC-32s). The best of the runs counts, since the machine may be shared."""
import argparse
import os
import shutil
import subprocess
import sys

import bench

NSIS_GUI_SCRIPT = """Unicode true
Name "KXBench"
OutFile "{out}"
SetCompressor zlib
{compress}
RequestExecutionLevel user
CRCCheck off
AutoCloseWindow false
ShowInstDetails hide
InstallDir "$TEMP\\kxbench"
Page directory
Page instfiles
Section
SetOutPath "$INSTDIR"
File /r "{payload}\\*"
SectionEnd
"""
WAIT_MS = 300000  # the largest shape takes a while under NSIS
NSIS_TITLE = "KXBench Setup*"  # the page names follow
BARE_TITLE = "KXBareWindow"
NSIS_INSTALL_BUTTON = 1  # IDOK: "Install" on the directory page, "Close" at the end


class Bench:
    def __init__(self, args, source, work, env):
        sys.path.insert(0, os.path.join(source, "tools", "walkthrough"))
        import walk
        self.walk = walk
        self.build = os.path.abspath(args.build)
        self.work = work
        self.runs = args.runs
        self.start_runs = args.start_runs
        self.with_nsis = not args.without_nsis
        self.env = env
        self.wizard = walk.Walk(self.build, os.path.join(source, "resources", "skin", "KXMainFrame.xml"),
                                os.path.join(self.build, "resources", "installSkin"), env)
        self.copied = set()
        self.first = {}  # program -> its first frame's "wait:" step
        self.last = {}   # NSIS installer -> its "Completed" frame's "wait:" step

    def watch(self, title, *steps):
        code, lines, out = self.wizard.watch(*steps, title=title, timeout_ms=WAIT_MS)
        if code != 0:
            raise SystemExit("watch of %s failed: %s" % (title, out.strip()))
        return {k: float(v) for k, v in lines.items()
                if k in ("drawn", "click", "done", "cpu_click", "cpu_done")}

    def path(self, *parts):
        return self.walk.windows_path(os.path.join(*parts))

    # --- the programs ------------------------------------------------------

    def bare(self):
        command = self.path(self.build, "bench", "kx_bare_window.exe")
        if "bare" not in self.first:
            self.first["bare"] = "wait:%s@0,0" % self.calibrate(BARE_TITLE, command, "bare")[0]
        return BARE_TITLE, command, self.first["bare"], "close"

    def setup(self, key, program="setup.exe"):
        """setup.exe (or the profile build) beside the shape's archive; the
        programs are copied afresh on every benchmark run."""
        folder = os.path.join(self.work, "wizard-" + key)
        if not os.path.isdir(folder):
            os.makedirs(folder)
            os.link(os.path.join(self.work, key + ".zip"), os.path.join(folder, "kx.zip"))
        if key not in self.copied:
            self.copied.add(key)
            shutil.copy(os.path.join(self.build, "dist", "kx_shortcut.ico"), folder)
            shutil.copy(os.path.join(self.build, "dist", "setup.exe"), folder)
            shutil.copy(os.path.join(self.build, "bench", "kx_wizard_profile.exe"), folder)
        return (self.walk.TITLE, self.path(folder, program),
                "wait:" + self.wizard.page_spec(0), "close")

    def nsis(self, key):
        installer = os.path.join(self.work, key + ".gui.exe")
        if not os.path.exists(installer):
            print("making %s ..." % os.path.basename(installer), flush=True)
            bench.make_nsis(os.path.join(self.work, "payload", bench.PLAN[key][0]),
                            installer + ".part.exe", False, NSIS_GUI_SCRIPT)
            os.rename(installer + ".part.exe", installer)
        command = "%s /D=%s" % (self.path(installer), self.path(self.nsis_out()))
        if key not in self.last:
            shutil.rmtree(self.nsis_out(), ignore_errors=True)
            first, last = self.calibrate(NSIS_TITLE, command, "nsis-" + key, install=True)
            self.first[installer], self.last[key] = "wait:%s@0,0" % first, "wait:%s@0,0" % last
        return NSIS_TITLE, command, self.first[installer], "close"

    def nsis_out(self):
        return os.path.join(self.work, "out", "nsis-gui")

    def calibrate(self, title, command, name, install=False):
        """Captures the settled first frame (and, for an installer, the
        settled last frame after the click) of a program."""
        first = self.path(self.work, name + ".first.png")
        last = self.path(self.work, name + ".last.png")
        steps = ["run:" + command, "tolerance:2", "settle:1500", "capture:" + first]
        if install:
            steps += ["clickid:%d" % NSIS_INSTALL_BUTTON, "settle:3000", "capture:" + last,
                      "clickid:%d" % NSIS_INSTALL_BUTTON]
        else:
            steps += ["close"]
        self.watch(title, *(steps + ["exit"]))
        return first, last

    # --- the measurements --------------------------------------------------

    def starts(self, keys):
        """Time to the first frame, the programs taking turns in each round so
        that a change in the machine's load touches them alike; nothing is
        installed in these runs."""
        programs = [("bare", "", self.bare())]
        for key in keys:
            programs.append(("setup", key, self.setup(key)))
            if self.with_nsis:
                programs.append(("nsis", key, self.nsis(key)))
        results = {}
        for _ in range(self.start_runs):
            for kind, key, (title, command, first, close) in programs:
                results.setdefault((kind, key), []).append(self.watch(
                    title, "run:" + command, "tolerance:2", first, "mark:drawn", close,
                    "exit")["drawn"])
        return results

    def setup_install(self, key, expected, program="setup.exe", report=""):
        title, command, first, close = self.setup(key, program)
        install = os.path.join(self.env["WINEPREFIX"], "drive_c", "Program Files (x86)", "kx")
        button = self.wizard.places["installBtn"]
        point = "%d,%d" % button.centre()
        hovered = "wait:%s@%d,%d" % (self.wizard.image(button.image("hotimage")), *button.rect[:2])
        results = []
        for _ in range(self.runs):
            shutil.rmtree(install, ignore_errors=True)
            subprocess.run(["sync"])
            # As a user does: onto the button, which lights up, then the click.
            results.append(self.watch(
                title, "run:" + command + report, first, "move:" + point, hovered,
                "click:" + point, "mark:click", "cpu:cpu_click",
                "wait:" + self.wizard.completion_spec(), "mark:done", "cpu:cpu_done", close,
                "exit"))
            bench.verify(install, expected)
            if report:
                results[-1].update(self.read_report())
        return results

    def report_file(self):
        return os.path.join(self.work, "profile.txt")

    def read_report(self):
        with open(self.report_file()) as f:
            values = {k: float(v) for k, v in (line.split("=", 1) for line in f if "=" in line)}
        os.remove(self.report_file())
        return values

    def profile_install(self, key, expected):
        """The profile build's paints and UI-thread time over the same install."""
        return self.setup_install(key, expected, "kx_wizard_profile.exe",
                                  " " + self.path(self.report_file()))

    def profile_start(self, wine, key):
        """The profile build's milestones up to its first frame, and the
        start's pieces in a process of their own; the best of each."""
        title, command, first, close = self.setup(key, "kx_wizard_profile.exe")
        milestones, parts = [], []
        for _ in range(self.start_runs):
            self.watch(title, "run:%s %s" % (command, self.path(self.report_file())), first,
                       close, "exit")
            milestones.append(self.read_report())
            wine.run([os.path.join(self.work, "wizard-" + key, "kx_wizard_profile.exe"),
                      self.path(self.report_file()), "parts"])
            parts.append(self.read_report())
        best = lambda runs: {k: min(r[k] for r in runs) for k in runs[0]}
        return best(milestones), best(parts)

    def nsis_install(self, key, expected):
        title, command, first, _ = self.nsis(key)
        results = []
        for _ in range(self.runs):
            shutil.rmtree(self.nsis_out(), ignore_errors=True)
            subprocess.run(["sync"])
            results.append(self.watch(
                title, "run:" + command, "tolerance:2", first, "clickid:%d" % NSIS_INSTALL_BUTTON,
                "mark:click", self.last[key], "mark:done", "clickid:%d" % NSIS_INSTALL_BUTTON,
                "exit"))
            bench.verify(self.nsis_out(), expected)
        return results

    def extraction(self, wine, key, expected):
        tools = {"kx": os.path.join(self.build, "bench", "kx_extract_bench.exe")}
        return [bench.measure(wine, tools, "kx", self.work, key, expected)
                for _ in range(self.runs)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--scale", type=float, default=1.0, help="size factor for a quick run")
    parser.add_argument("--runs", type=int, default=3, help="install runs of each program")
    parser.add_argument("--start-runs", type=int, default=7, help="start runs of each program")
    parser.add_argument("--shapes", default="A,D")
    parser.add_argument("--without-nsis", action="store_true",
                        help="leave the NSIS installer out (its largest shape takes minutes)")
    args = parser.parse_args()
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    work = os.path.abspath(os.path.join(args.build, "bench", "work-%g" % args.scale))
    os.makedirs(work, exist_ok=True)
    keys = args.shapes.split(",")
    expected = bench.prepare(work, keys, args.scale)

    with bench.Wine(os.path.join(work, "wine"), os.path.join(source, "tests")) as wine:
        env = dict(wine.env, KX_BINARY_DIR=os.path.abspath(args.build))
        b = Bench(args, source, work, env)
        starts = b.starts(keys)
        profile = b.profile_start(wine, keys[0])
        installs = {}
        for key in keys:
            shape = expected[bench.PLAN[key][0]]
            nsis = b.nsis_install(key, shape) if b.with_nsis else None
            installs[key] = (b.setup_install(key, shape), nsis,
                             b.extraction(wine, key, shape), len(shape),
                             b.profile_install(key, shape))
    report(starts, installs, profile)


def report(starts, installs, profile):
    bare = min(starts[("bare", "")])
    print("\nwindow drawn, ms from the start of the program (best run)")
    print("  %-6s %9s %9s %9s %11s %11s" % ("shape", "bare", "setup", "nsis", "setup/bare",
                                              "setup/nsis"))
    for key in installs:
        s, n = min(starts[("setup", key)]), min(starts.get(("nsis", key), [float("nan")]))
        print("  %-6s %9.1f %9.1f %9.1f %11.2f %11.2f" % (key, bare, s, n, s / bare, s / n))
    print("  goal: setup/bare at most 1.2")
    print("\ninstall, ms from the click on install to completion on the screen (best run)")
    print("  %-6s %7s %9s %9s %11s %12s %11s %11s" % (
        "shape", "files", "setup", "nsis", "extract in", "extract wall", "setup/nsis",
        "setup/extr"))
    for key, (setup, nsis, extraction, files, _) in installs.items():
        s = min(r["done"] - r["click"] for r in setup)
        n = min(r["done"] - r["click"] for r in nsis) if nsis else float("nan")
        inside = min(r[2] for r in extraction) * 1000
        wall = min(r[0] for r in extraction) * 1000
        print("  %-6s %7d %9.1f %9.1f %11.1f %12.1f %11.2f %11.2f" % (
            key, files, s, n, inside, wall, s / n, s / inside))
    print("  goal: setup/extraction (inside) at most 1.1")
    print("\nduring the install (best run): setup.exe's UI thread, and the profile build's"
          " paints and UI thread")
    print("  %-6s %14s %8s %14s %11s %8s %12s %12s" % (
        "shape", "setup UI cpu", "paints", "profile cpu", "paints/s", "reports", "in reports",
        "longest one"))
    for key, (setup, _, _, _, profiled) in installs.items():
        cpu = min(r["cpu_done"] - r["cpu_click"] for r in setup)
        paints = min(r["paints"] for r in profiled)
        span = min(r["done"] - r["click"] for r in profiled)
        best = min(profiled, key=lambda r: r["done"] - r["click"])
        print("  %-6s %11.1f ms %8d %11.1f ms %11.1f %8d %9.1f ms %9.1f ms" % (
            key, cpu, paints, min(r["ui_cpu_ms"] for r in profiled), paints * 1000 / span,
            best["reports"], best["reports_ms"], best["longest_report_ms"]))
    milestones, parts = profile
    print("\nstart of the profile build, ms since its process was created (best run)")
    print("  " + "  ".join("%s %.1f" % item for item in milestones.items()))
    print("the start's pieces one by one, ms (best run)")
    print("  " + "  ".join("%s %.1f" % item for item in parts.items()))


if __name__ == "__main__":
    sys.exit(main())
