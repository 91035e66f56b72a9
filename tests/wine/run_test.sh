#!/usr/bin/env bash
# run_test.sh <test.exe> [arguments...]
# Runs one GoogleTest executable under Wine. Wine very rarely dies at the exit
# of a process whose tests have all passed: GoogleTest's summary shows every
# test passed and no failure, yet the status is not 0. Only a run with that
# signature runs once more; any other failure stands. Both outputs stay.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for attempt in 1 2; do
  # Into a file, not a pipe: Wine starts services of the prefix (explorer's
  # desktop among them) on first use, and they keep the test's output handles
  # open long after the test has ended; a pipe would not close until they do.
  # tail shows the file as it grows and stops when the test does.
  : >"$log"
  wine "$@" >"$log" 2>&1 &
  pid=$!
  tail -n +1 -f --pid="$pid" "$log"
  wait "$pid"
  status=$?
  [ "$status" = 0 ] && exit 0
  if [ "$attempt" = 1 ] && grep -q '^\[  PASSED  \]' "$log" && ! grep -q '^\[  FAILED  \]' "$log"; then
    echo "run_test: every test passed, yet the process ended with status $status (Wine's crash at exit); running once more"
    continue
  fi
  exit "$status"
done
