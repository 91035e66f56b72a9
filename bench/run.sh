#!/usr/bin/env bash
# One command for the extraction benchmark: installs what is missing, builds,
# makes the payloads (kept in build/bench/work between runs) and compares our
# extraction with miniunz and an NSIS installer under one Wine prefix.
# Options go to bench.py (e.g. --scale 0.1 --runs 1 for a quick look).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KX_BUILD_DIR:-$here/build}
bash "$here/scripts/bootstrap.sh" bench
bash "$here/scripts/build.sh"
exec python3 "$here/bench/bench.py" --build "$build" "$@"
