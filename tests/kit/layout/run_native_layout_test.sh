#!/usr/bin/env bash
# run_native_layout_test.sh <source-dir> <work-dir>
# Builds the layout maths and its tests with the host compiler (no Windows
# headers, no Wine) against GoogleTest from Debian's sources, and runs them.
set -euo pipefail
src=$1 work=$2
gtest=/usr/src/googletest/googletest
mkdir -p "$work"
flags=(-std=c++17 -O1 -g -Wall -Wextra -fsanitize=address,undefined -fno-sanitize-recover=undefined)
# GoogleTest itself is built once per build tree.
if [ ! -f "$work/gtest-all.o" ]; then
  g++ "${flags[@]}" -I "$gtest/include" -I "$gtest" -c "$gtest/src/gtest-all.cc" -o "$work/gtest-all.o"
  g++ "${flags[@]}" -I "$gtest/include" -c "$gtest/src/gtest_main.cc" -o "$work/gtest_main.o"
fi
g++ "${flags[@]}" -I "$src" -I "$gtest/include" \
  "$src/kit/core/LayoutMath.cpp" "$src/tests/kit/layout/LayoutMathTest.cpp" \
  "$work/gtest-all.o" "$work/gtest_main.o" -pthread -o "$work/layout_math_test"
"$work/layout_math_test" --gtest_shuffle
