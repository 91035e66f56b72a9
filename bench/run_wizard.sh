#!/usr/bin/env bash
# One command for the wizard benchmark: installs what is missing, builds,
# makes the payloads (shared with bench/run.sh in build/bench/work) and times
# setup.exe's window and install against a bare window, the bare extraction
# and an NSIS installer, in Xvfb with a window manager. Options go to wizard_bench.py
# (e.g. --scale 0.1 --runs 1 for a quick look).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KX_BUILD_DIR:-$here/build}
bash "$here/scripts/bootstrap.sh" bench run
bash "$here/scripts/build.sh"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/tests/wine/with_window_manager.sh" \
  python3 "$here/bench/wizard_bench.py" --build "$build" "$@"
