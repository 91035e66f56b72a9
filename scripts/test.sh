#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine inside a
# virtual X display. Each run makes its Wine prefixes anew; exits with CTest's status.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KX_BUILD_DIR:-$here/build}
bash "$here/scripts/bootstrap.sh"
bash "$here/scripts/build.sh"
cd "$build"
xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --output-on-failure -j "$(nproc)" "$@"
