#!/usr/bin/env bash
# with_window_manager.sh <command...>
# Runs the command while openbox manages the current X display, and then stops
# that openbox by its process id. Without a window manager to answer, Wine
# waits up to 2 s on every hide or destroy of a top-level window.
set -uo pipefail
openbox --sm-disable </dev/null >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null' EXIT
"$@"
