#!/usr/bin/env python3
"""End-to-end runs of setup.exe under Wine, as a user runs it: the gathered
installer folder (setup.exe, kx.zip, kx_shortcut.ico) copied to a folder of
its own, the wizard walked through every page by real mouse clicks, and then
what the installation left in the prefix read back and checked, and each
page's screenshot held against the kit's own render of that page.

usage: e2e_test.py <case> --markup KXMainFrame.xml --art <skin folder>
cases: ok, missing (no kx.zip), damaged (an entry of kx.zip broken),
       planted (libraries named like system ones beside setup.exe),
       planted-control (the same libraries found by a program that does not
       restrict its search: the planted test can fail)
Environment: the Wine prefix's (WINEPREFIX, WINEARCH, ...), DISPLAY (with a window manager,
as scripts/test.sh gives it), KX_SOURCE_DIR,
KX_BINARY_DIR."""
import argparse
import glob
import os
import shutil
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.join(os.environ["KX_SOURCE_DIR"], "tools", "walkthrough"))
import walk  # noqa: E402
from prefix import Prefix  # noqa: E402
import page_compare  # noqa: E402

# Libraries setup.exe loads at run time besides its imports. Known system
# libraries (always taken from the system folder) are not planted.
RUNTIME_LIBRARIES = {"gdiplus", "iphlpapi", "version", "uxtheme", "dwmapi", "comctl32",
                     "msimg32", "winmm", "propsys", "cryptbase", "dbghelp", "wtsapi32"}
KNOWN_LIBRARIES = {"advapi32", "clbcatq", "combase", "comdlg32", "coml2", "gdi32", "gdi32full",
                   "imagehlp", "imm32", "kernel32", "kernelbase", "msctf", "msvcrt", "normaliz",
                   "nsi", "ntdll", "ole32", "oleaut32", "psapi", "rpcrt4", "sechost", "setupapi",
                   "shcore", "shell32", "shlwapi", "user32", "wldap32", "ws2_32"}


class Checks:
    def __init__(self):
        self.failed = 0

    def expect(self, condition, what, detail=""):
        print(("ok:   " if condition else "FAIL: ") + what + ("" if condition else " " + detail))
        self.failed += not condition

    def equal(self, got, want, what):
        self.expect(got == want, what, "(got %r, want %r)" % (got, want))


# A real payload takes a while to install; the sample's ten small files can
# all be out before page 2's first frame, and then a page whose text lags
# behind its bar may still end right. One large entry more (zeros, which
# deflate small) keeps the install running well after page 2 is painted.
LONG_ENTRY = ("data/long.bin", 64 << 20)  # name, size


def payload_names(archive):
    with zipfile.ZipFile(archive) as z:
        return {i.filename: z.read(i) for i in z.infolist() if not i.is_dir()}


def gather(folder, archive):
    """A fresh installer folder with setup.exe, the icon and the given kx.zip
    ("sample", "long": the sample and LONG_ENTRY, "none" or "damaged")."""
    dist = os.path.join(os.environ["KX_BINARY_DIR"], "dist")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name in ("setup.exe", "kx_shortcut.ico"):
        shutil.copy(os.path.join(dist, name), folder)
    source, target = os.path.join(dist, "kx.zip"), os.path.join(folder, "kx.zip")
    if archive == "damaged":
        damage(source, target)
    elif archive != "none":
        shutil.copy(source, target)
    if archive == "long":
        with zipfile.ZipFile(target, "a", zipfile.ZIP_DEFLATED) as z:
            z.writestr(LONG_ENTRY[0], bytes(LONG_ENTRY[1]))
    return os.path.join(folder, "setup.exe")


def damage(source, target):
    """Breaks the deflated data of the archive's last entry: the entries
    before it (the stand-in programs first) still extract."""
    with open(source, "rb") as f:
        data = bytearray(f.read())
    with zipfile.ZipFile(source) as z:
        last = z.infolist()[-1]
    start = last.header_offset + 30 + len(last.filename.encode()) + len(last.extra)
    for at in range(start + last.compress_size // 4, start + last.compress_size // 2):
        data[at] ^= 0x5A
    with open(target, "wb") as f:
        f.write(data)


def started_app(prefix, install_folder, checks, want_started):
    log = os.path.join(prefix.host(install_folder), "KXApp.log")
    if want_started:
        checks.expect(walk.wait_for_file(log), "the stand-in KXApp.exe was started")
        if os.path.exists(log):
            checks.expect(walk.wait_for_file(log, b"KXApp started"), "its start line is in KXApp.log")
        subprocess.run(["wine", os.path.join(os.environ["KX_BINARY_DIR"], "tools", "walkthrough",
                                             "kx_window_watch.exe"), "title:KXApp", "close"],
                       env=prefix.env, stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=60)
    else:
        checks.expect(not os.path.exists(log), "nothing was started (no KXApp.log)")


def check_installed(prefix, setup_exe, checks):
    folder = prefix.program_files() + "\\kx"
    host = prefix.host(folder)
    payload = payload_names(os.path.join(os.path.dirname(setup_exe), "kx.zip"))
    missing = [n for n in payload if not os.path.isfile(os.path.join(host, n))]
    checks.expect(not missing, "all %d payload files are in %s" % (len(payload), folder), str(missing))
    wrong = [n for n, data in payload.items() if n not in missing
             and open(os.path.join(host, n), "rb").read() != data]
    checks.expect(not wrong, "every installed file has the archive's bytes", str(wrong))

    entry = prefix.uninstall_entry(prefix.win64)
    where = "HKLM\\" + prefix.uninstall_key(prefix.win64)
    checks.expect(entry is not None, "the uninstall entry is at " + where)
    entry = entry or {}
    checks.equal(entry.get("DisplayName"), "Tavimo", "DisplayName")
    checks.equal(entry.get("DisplayIcon"), folder + "\\KXApp.exe", "DisplayIcon")
    checks.equal(entry.get("UninstallString"), '"%s\\KXUnInstall.exe"' % folder, "UninstallString")
    checks.equal(entry.get("InstallLocation"), folder, "InstallLocation")
    if prefix.win64:
        checks.expect(prefix.uninstall_entry(False) is None,
                      "no entry in the 64-bit programs' Uninstall key")

    link = prefix.desktop_link() or {}
    checks.expect(bool(link), "the desktop link Tavimo.lnk reads back")
    checks.equal(link.get("target"), folder + "\\KXApp.exe", "link target")
    checks.equal(link.get("workdir"), folder, "link working folder")
    checks.equal(link.get("description"), "Tavimo", "link description")
    icon = walk.windows_path(os.path.join(os.path.dirname(setup_exe), "kx_shortcut.ico"))
    checks.equal((link.get("icon") or "").lower(), icon.lower(), "link icon file")
    checks.equal(link.get("iconindex"), "0", "link icon index")
    started_app(prefix, folder, checks, True)


def check_failed(prefix, stayed, checks):
    checks.expect(stayed, "the wizard stays on the progress page (no completion page)")
    lines = [l for l in prefix.log_lines() if "ExtractZip error." in l]
    checks.equal(len(lines), 1, 'one log line "ExtractZip error."')
    if lines:
        checks.expect("KxInstall\\KXInstallPage2 CKXInstallPage2::OnProgChanged " in lines[0],
                      "the line names the progress page", lines[0])
    checks.expect(prefix.uninstall_entry(True) is None and prefix.uninstall_entry(False) is None,
                  "no uninstall entry is written")
    checks.expect(prefix.desktop_link() is None, "no desktop link is made")
    started_app(prefix, prefix.program_files() + "\\kx", checks, False)


def check_screenshots(taken, wizard, prefix, work, checks):
    """Each screenshot against the kit's render of its page, kept in kit/."""
    for shot in taken:
        problem = page_compare.mismatch(shot, os.path.join(work, "kit"), wizard.places,
                                        os.environ["KX_BINARY_DIR"], prefix.env,
                                        prefix.program_files())
        checks.expect(problem is None, "%s shows its page as the kit renders it"
                      % os.path.basename(shot), problem or "")


WINE_BUILTINS = "/usr/lib/i386-linux-gnu/wine/i386-windows"


def imports(module):
    dump = subprocess.run(["i686-w64-mingw32-objdump", "-p", module], check=True,
                          stdout=subprocess.PIPE).stdout.decode()
    return {line.split(":", 1)[1].strip().lower().removesuffix(".dll")
            for line in dump.splitlines() if "DLL Name:" in line}


def pulled_by_wine(names):
    """Libraries that Wine's own builds of the known system libraries import
    (its user32 imports version.dll): under Wine they resolve beside the
    program whatever the program does, while on Windows a known library's
    imports never come from there. They cannot be planted here."""
    seen, todo, pulled = set(), [n for n in names if n in KNOWN_LIBRARIES], set()
    while todo:
        name = todo.pop()
        path = os.path.join(WINE_BUILTINS, name + ".dll")
        if name in seen or not os.path.exists(path):
            continue
        seen.add(name)
        for dependency in imports(path):
            if dependency in KNOWN_LIBRARIES:
                todo.append(dependency)
            else:
                pulled.add(dependency)
    return pulled


def planted_names(setup_exe):
    """Every library setup.exe loads that is not a known system library, but
    those that Wine itself loads from the program's folder."""
    loaded = (imports(setup_exe) | RUNTIME_LIBRARIES) - KNOWN_LIBRARIES
    wine_own = pulled_by_wine(imports(setup_exe)) & loaded
    print("not planted (Wine's own system libraries import them): " + ", ".join(sorted(wine_own)))
    return sorted(loaded - wine_own)


def plant(folder, names, env):
    library = os.path.join(os.environ["KX_BINARY_DIR"], "tests", "e2e", "kx_planted_library.dll")
    for name in names:
        shutil.copy(library, os.path.join(folder, name + ".dll"))
    env["WINEDLLOVERRIDES"] = env.get("WINEDLLOVERRIDES", "") + ";" + ",".join(names) + "=n,b"


def planted_loaded(folder):
    """The planted libraries that were loaded: each left "<name as it was
    asked for>.loaded", in whatever case the loader used."""
    return sorted(name[:-len(".dll.loaded")].lower() for name in os.listdir(folder)
                  if name.lower().endswith(".dll.loaded"))


def planted_control(env, work, checks):
    folder = os.path.join(work, "control")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    loader = os.path.join(folder, "kx_planted_loader.exe")
    shutil.copy(os.path.join(os.environ["KX_BINARY_DIR"], "tests", "e2e", "kx_planted_loader.exe"),
                loader)
    plant(folder, ["version"], env)
    for restricted, want in ((False, True), (True, False)):
        for marker in glob.glob(os.path.join(folder, "*.loaded")):
            os.remove(marker)
        run = subprocess.run(["wine", loader, "version.dll"] + (["restricted"] if restricted else []),
                             env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             stdin=subprocess.DEVNULL, timeout=60)
        checks.equal(run.returncode, 0, "version.dll loads%s" % (" (restricted)" if restricted else ""))
        checks.equal(planted_loaded(folder) == ["version"], want, "the planted version.dll %s loaded%s"
                     % ("is" if want else "is not", " after the restriction" if restricted else
                        " by a program that does not restrict its search"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=["ok", "missing", "damaged", "planted", "planted-control"])
    parser.add_argument("--markup", help="the skin markup (the cases that walk the wizard)")
    parser.add_argument("--art", help="the skin's image folder (the same)")
    args = parser.parse_args()
    env = dict(os.environ)
    work = os.path.join(os.environ["KX_BINARY_DIR"], "e2e",
                        "%s.%s" % (args.case, os.path.basename(env["WINEPREFIX"])))
    checks = Checks()
    if args.case == "planted-control":
        planted_control(env, work, checks)
        return 1 if checks.failed else 0

    prefix = Prefix(env, os.environ["KX_BINARY_DIR"])
    archive = {"ok": "long", "planted": "sample"}.get(args.case, args.case.replace("missing", "none"))
    setup_exe = gather(os.path.join(work, "installer"), archive)
    if args.case == "planted":
        planted = planted_names(setup_exe)
        plant(os.path.dirname(setup_exe), planted, env)
    wizard = walk.Walk(os.environ["KX_BINARY_DIR"], args.markup, args.art, env)
    shots = os.path.join(work, "shots")
    if args.case == "planted":
        try:
            taken, code = wizard.install(setup_exe, shots)
            checks.equal(code, 0, "setup.exe exits with code 0")
            check_screenshots(taken, wizard, prefix, work, checks)
            started_app(prefix, prefix.program_files() + "\\kx", checks, True)
        except walk.WalkError as error:
            checks.expect(False, "the wizard runs to its end", str(error))
        checks.equal(planted_loaded(os.path.dirname(setup_exe)), [],
                     "none of the planted libraries is loaded (%s)" % ", ".join(planted))
        return 1 if checks.failed else 0
    if args.case == "ok":
        taken, code = wizard.install(setup_exe, shots)
        checks.equal(code, 0, "setup.exe exits with code 0")
        check_installed(prefix, setup_exe, checks)
    else:
        taken, stayed, code = wizard.failed_install(setup_exe, shots)
        checks.equal(code, 0, "setup.exe exits with code 0")
        check_failed(prefix, stayed, checks)
    check_screenshots(taken, wizard, prefix, work, checks)
    print("screenshots: " + " ".join(taken))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except walk.WalkError as error:
        print("FAIL: " + str(error))
        sys.exit(1)
