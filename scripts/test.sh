#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine inside a
# virtual X display that openbox manages. Each run makes its Wine prefixes
# anew; exits with CTest's status. Suites run in a shuffled order whose seed
# is printed (GTEST_RANDOM_SEED=<seed> repeats an order). Every test has a
# timeout (cmake/WineTests.cmake); --timeout covers any test added without one.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KX_BUILD_DIR:-$here/build}
bash "$here/scripts/bootstrap.sh" test
bash "$here/scripts/build.sh"
cd "$build"
export GTEST_SHUFFLE=${GTEST_SHUFFLE:-1}
export GTEST_RANDOM_SEED=${GTEST_RANDOM_SEED:-$((RANDOM % 99999 + 1))}
echo "test order: GTEST_SHUFFLE=$GTEST_SHUFFLE GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED"
xvfb-run -a -s "-screen 0 1024x768x24" \
  bash "$here/tests/wine/with_window_manager.sh" \
  ctest --output-on-failure --timeout 120 -j "$(nproc)" "$@"
