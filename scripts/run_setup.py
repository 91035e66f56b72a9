#!/usr/bin/env python3
"""Runs build/dist/setup.exe in a fresh Wine prefix (build/run/wine) and tells
what it left: the install folder, the uninstall entry read back from the
prefix's registry and, when walked, the screenshots of the four pages.

--on-display: the user walks the wizard; --walk: it is walked by real clicks
and each page is saved in build/walkthrough/."""
import argparse
import os
import subprocess
import sys


def wine_env(prefix_dir, build):
    return dict(os.environ, WINEPREFIX=prefix_dir, WINEARCH="win64", WINEDEBUG="-all",
                WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d", KX_BINARY_DIR=build)


def report(prefix, shots):
    entry = prefix.uninstall_entry(prefix.win64)
    if not entry:
        print("\nNo uninstall entry was written: the installation did not complete.")
        return 1
    folder = entry.get("InstallLocation", "")
    print("\nInstalled into %s" % folder)
    print("  on this machine: %s" % prefix.host(folder))
    print("Uninstall entry HKEY_LOCAL_MACHINE\\%s" % prefix.uninstall_key(prefix.win64))
    for name in ("DisplayName", "DisplayIcon", "UninstallString", "InstallLocation"):
        print("  %-16s %s" % (name, entry.get(name, "(missing)")))
    if shots:
        print("Screenshots:")
        for shot in shots:
            print("  " + shot)
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--on-display", action="store_true")
    mode.add_argument("--walk", action="store_true")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    sys.path.insert(0, os.path.join(args.source, "tools", "walkthrough"))
    import walk
    from prefix import Prefix

    prefix_dir = os.path.join(build, "run", "wine")
    env = wine_env(prefix_dir, build)
    script = os.path.join(args.source, "tests", "wine", "prefix.sh")
    print("Making a fresh Wine prefix in %s ..." % prefix_dir, flush=True)
    subprocess.run(["bash", script, "start", prefix_dir, "win64"], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    prefix = Prefix(env, build)
    setup_exe = os.path.join(build, "dist", "setup.exe")
    shots = []
    try:
        if args.on_display:
            print("The installer is on your display: walk through it.", flush=True)
            code = subprocess.run(["wine", setup_exe], env=env, cwd=os.path.dirname(setup_exe),
                                  stdin=subprocess.DEVNULL).returncode
        else:
            print("No display: walking the wizard inside Xvfb ...", flush=True)
            wizard = walk.Walk(build, os.path.join(args.source, "resources", "skin", "KXMainFrame.xml"),
                               os.path.join(build, "resources", "installSkin"), env)
            shots, code = wizard.install(setup_exe, os.path.join(build, "walkthrough"))
        print("setup.exe ended with exit code %d" % code)
        result = report(prefix, shots)
        if args.on_display and result == 0 and sys.stdin.isatty():
            input("Press Enter to end (this closes the sample application) ")
        return result or code
    except walk.WalkError as error:
        print("The walk stopped: %s" % error)
        return 1
    finally:
        subprocess.run(["bash", script, "stop", prefix_dir, "win64"], env=env)


if __name__ == "__main__":
    sys.exit(main())
