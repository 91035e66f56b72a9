"""The Wine prefix the installer ran in, read back: its folders on the host,
the uninstall entry and the desktop link (through kx_wizard_probe), the log."""
import glob
import os
import subprocess

GUID = "{4E8A1F62-7B3C-4D95-A0E7-5C2D91B8F346}"
UNINSTALL = "SOFTWARE\\%sMicrosoft\\Windows\\CurrentVersion\\Uninstall\\" + GUID


class Prefix:
    def __init__(self, env, build):
        self.env = env
        self.root = env["WINEPREFIX"]
        self.win64 = env.get("WINEARCH", "win64") == "win64"
        self.probe = os.path.join(build, "tools", "walkthrough", "kx_wizard_probe.exe")

    def program_files(self):
        return "C:\\Program Files (x86)" if self.win64 else "C:\\Program Files"

    def host(self, windows):
        """The host path of a C: path of the prefix."""
        return os.path.join(self.root, "drive_c", windows[3:].replace("\\", "/"))

    def user_folder(self):
        return [p for p in glob.glob(os.path.join(self.root, "drive_c", "users", "*"))
                if os.path.basename(p) != "Public"][0]

    def read(self, *argv):
        run = subprocess.run(["wine", self.probe] + list(argv), env=self.env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=60)
        values = dict(line.split("=", 1) for line in run.stdout.decode().splitlines() if "=" in line)
        return (values if run.returncode == 0 else None), values

    def uninstall_key(self, wow64_path):
        return UNINSTALL % ("Wow6432Node\\" if wow64_path else "")

    def uninstall_entry(self, wow64_path):
        """The entry's values, or None when there is none."""
        return self.read("reg", self.uninstall_key(wow64_path))[0]

    def desktop_link(self):
        desktop = self.read("desktop")[0]["desktop"]
        return self.read("link", desktop + "\\Tavimo.lnk")[0]

    def log_lines(self):
        log = os.path.join(self.user_folder(), "AppData", "Local", "kx", "data", "kxlog", "ll.log")
        if not os.path.exists(log):
            return []
        with open(log, "rb") as f:
            return f.read().decode("gbk", errors="replace").splitlines()
