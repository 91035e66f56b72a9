#!/usr/bin/env bash
# One command for the size report: installs what is missing, builds, and lists
# the shipped build/dist/setup.exe by section and the largest contributors to
# its code and constant data (bench/size_report.py; options go there).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KX_BUILD_DIR:-$here/build}
bash "$here/scripts/bootstrap.sh"
bash "$here/scripts/build.sh"
exec python3 "$here/bench/size_report.py" --build "$build" "$@"
