#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine inside a
# virtual X display. Each run makes its Wine prefixes anew; exits with CTest's status.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KX_BUILD_DIR:-$here/build}
bash "$here/scripts/bootstrap.sh"
bash "$here/scripts/build.sh"
cd "$build"
# A failed test runs once more: Wine itself very rarely dies at the exit of a
# process whose tests have all passed. The first failure's output stays in the log.
xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --output-on-failure --repeat until-pass:2 -j "$(nproc)" "$@"
