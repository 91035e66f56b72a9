"""The X display the wizard runs on: whether it is reachable, and a window
manager in it (without one, Wine waits two seconds on every hidden or
destroyed window)."""
import contextlib
import subprocess
import time


def reachable(env):
    return bool(env.get("DISPLAY")) and subprocess.run(
        ["xdpyinfo"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def has_window_manager(env):
    run = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return b"window id" in run.stdout


@contextlib.contextmanager
def window_manager(env):
    """Runs openbox for the duration unless the display has a window manager;
    stops only the one it started, by its process."""
    if has_window_manager(env):
        yield
        return
    openbox = subprocess.Popen(["openbox"], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 10
        while not has_window_manager(env) and time.monotonic() < deadline:
            time.sleep(0.05)
        yield
    finally:
        openbox.terminate()
        openbox.wait(10)
