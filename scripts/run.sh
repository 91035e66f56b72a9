#!/usr/bin/env bash
# The main job: installs what is missing, builds setup.exe with the sample
# payload into build/dist, and runs the installer under Wine in a fresh prefix
# inside build/. On the user's display when one is reachable, where the user
# clicks through the wizard; otherwise inside Xvfb, where the wizard is walked
# page by page by real clicks and each page is saved as a screenshot.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KX_BUILD_DIR:-$here/build}
bash "$here/scripts/bootstrap.sh" run
bash "$here/scripts/build.sh"
run=(python3 "$here/scripts/run_setup.py" --source "$here" --build "$build")
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "${run[@]}" --on-display
fi
exec xvfb-run -a -s "-screen 0 1024x768x24" \
  bash "$here/tests/wine/with_window_manager.sh" "${run[@]}" --walk
