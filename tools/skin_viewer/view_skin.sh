#!/usr/bin/env bash
# Renders the wizard's four pages and every button's hover and pressed states
# through the kit into build/skin-shots/, from the archive setup.exe embeds.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${KX_BUILD_DIR:-$here/build}
bash "$here/scripts/bootstrap.sh" test
bash "$here/scripts/build.sh"
prefix=$build/wine/viewer
shots=$build/skin-shots
rm -rf "$shots"
bash "$here/tests/wine/prefix.sh" start "$prefix" win64 >/dev/null
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null || true' EXIT
# Wine stops inside the display, so none of its processes outlives it.
WINEPREFIX=$prefix WINEDEBUG=-all xvfb-run -a -s "-screen 0 1024x768x24" \
  bash -c 'wine "$0" "$1"; status=$?; wineserver -k; exit $status' \
  "$build/tools/skin_viewer/skin_viewer.exe" "Z:${shots//\//\\}"
echo "skin pictures: $shots"
