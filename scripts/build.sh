#!/usr/bin/env bash
# Configures and builds everything (setup.exe, tests, benchmarks) in build/.
# Configure's output is shown only when it fails.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KX_BUILD_DIR:-$here/build}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cmake -S "$here" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=${KX_BUILD_TYPE:-RelWithDebInfo} >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
cmake --build "$build" -j "$(nproc)"
