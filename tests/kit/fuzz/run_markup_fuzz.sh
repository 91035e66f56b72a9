#!/usr/bin/env bash
# run_markup_fuzz.sh <source-dir> <work-dir> [seconds]
# Builds the markup parser natively with libFuzzer and AddressSanitizer and
# fuzzes it for a bounded time, starting from the seed markups.
set -euo pipefail
src=$1 work=$2 seconds=${3:-20}
mkdir -p "$work/corpus"
cp "$src/tests/kit/fuzz/seeds/"* "$work/corpus/"
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I "$src" "$src/kit/markup/Markup.cpp" "$src/kit/base/AsciiText.cpp" \
  "$src/tests/kit/fuzz/MarkupFuzz.cpp" \
  -o "$work/markup_fuzz"
cd "$work"
./markup_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 corpus
