#!/usr/bin/env bash
# The game's plays (game_kit_tests' suites and CTest's entries over it) run RUNS times on
# TEST_CORES while a busy loop holds each of LOAD_CORES, run k with GLV_SEED=FIRST_SEED+k-1, so
# each run plays other random choices and a failure names the seed that replays it. Every failure
# is printed as it comes, with its run, seed and log; the run ends with the figures in all.
#
#   tests/game/loaded-plays.sh <test build folder>
#
# RUNS (3), FIRST_SEED (1), TEST_CORES (0,1), LOAD_CORES (the other cores), TEST_JOBS (2, the tests
# side by side), PLAYS (a CTest name pattern; by default every entry of game_kit_tests but the
# long random plays, which have their own long runs).
set -uo pipefail
build=$(cd "${1:?the test build folder}" && pwd)
runs=${RUNS:-3}
first=${FIRST_SEED:-1}
test_cores=${TEST_CORES:-0,1}
jobs=${TEST_JOBS:-2}
. "$(dirname "$0")/busy-cores.sh"
LOAD_CORES=${LOAD_CORES:-$(other_cores "$test_cores")}
suites="$build/tests/game_kit_tests_suites.cmake"
if [ -z "${PLAYS:-}" ]; then
  [ -f "$suites" ] || { echo "no list of game_kit_tests' suites in $build: build the tests first" >&2; exit 2; }
  names=$(sed -n 's/^add_test(\[==\[\([^]]*\)\]==\].*/\1/p' "$suites" | grep -v -x -e RandomRun -e WholeGamePlay)
  PLAYS="^($(echo $names GoldenFramesPortable | tr ' ' '\n' | sed 's/[][().*+?^$|\\]/\\&/g' | paste -sd'|'))\$"
fi

start_busy $LOAD_CORES

logs="$build/loaded-plays"
mkdir -p "$logs"
echo "loaded plays: $runs runs from seed $first on cores $test_cores ($jobs at a time), busy loops on cores" \
     "$LOAD_CORES; load $(cut -d' ' -f1-3 /proc/loadavg)"
failures=0
failed_runs=0
start=$(date +%s)
for ((k = 0; k < runs; ++k)); do
  seed=$((first + k))
  log="$logs/run-$((k + 1))-seed-$seed.log"
  (cd "$build" && GLV_SEED=$seed taskset -c "$test_cores" ctest -R "$PLAYS" -j "$jobs" --output-on-failure) >"$log" 2>&1
  failed=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (\(Failed\|Timeout\|SEGFAULT\|Subprocess aborted\|Child aborted\|Exception\|Not Run\).*/\1/p' "$log")
  summary=$(grep -E '^[0-9]+% tests passed' "$log")
  echo "run $((k + 1)) seed $seed: ${summary:-no summary (see $log)}; load $(cut -d' ' -f1-3 /proc/loadavg)"
  if [ -n "$failed" ] || [ -z "$summary" ]; then
    failed_runs=$((failed_runs + 1))
    for name in $failed; do
      failures=$((failures + 1))
      pattern=$(printf '%s' "$name" | sed 's/[][().*+?^$|\\]/\\&/g')
      echo "  FAILED $name: GLV_SEED=$seed ctest -R '^$pattern\$' --output-on-failure (log $log)"
    done
  fi
done
echo "loaded plays: $runs runs, $failures failures in $failed_runs runs, $((($(date +%s) - start) / 60)) minutes"
[ "$failures" -eq 0 ] && [ "$failed_runs" -eq 0 ]
