#!/usr/bin/env bash
# The random play of the whole game (WholeGamePlay) played over the same seeds in several passes,
# each frame digested (GLV_WHOLE_PLAY_DIGESTS: the display list and the clocks a frame, and the
# pixels of every frame drawn), and every pass compared with the first frame by frame: at the
# fixed step a seed plays the same frames on any load, so a seed whose digests part has read
# something else than the step (the machine's clock, a thread's timing). Each such seed is printed
# with the first frame that differs and the line that replays it.
#
#   tests/game/play-digests.sh <whole-play build folder> [<output folder>]
#
# SEEDS (300), FIRST (1), FRAMES (4000), PLAY_JOBS (2, seeds at a time), PASSES ("plain loaded").
# A pass named loaded* runs on TEST_CORES (0,1) while a busy loop holds each of LOAD_CORES (the
# other cores; "none" for none) and, with SHARED=1 (the default), one more at the lowest priority
# each of TEST_CORES; the others run as the machine gives. The digests stay in the output folder
# (by default <build>/play-digests), a folder a pass. PLAY=0 compares the folders there without
# playing: passes played apart, side by side or each in a build of its own (the same output folder
# given to a run over the release build and to one over the test build compares the compilers).
set -uo pipefail
build=$(cd "${1:?the whole-play build folder}" && pwd)
out=${2:-$build/play-digests}
seeds=${SEEDS:-300}
first=${FIRST:-1}
frames=${FRAMES:-4000}
jobs=${PLAY_JOBS:-2}
passes=${PASSES:-plain loaded}
test_cores=${TEST_CORES:-0,1}
shared=${SHARED:-1}
. "$(dirname "$0")/busy-cores.sh"
LOAD_CORES=${LOAD_CORES:-$(other_cores "$test_cores")}
[ "$LOAD_CORES" = none ] && LOAD_CORES=""
[ -x "$build/bin/game_kit_tests" ] || { echo "no game_kit_tests in $build/bin: build it first" >&2; exit 2; }

play() {  # <pass> [taskset cores]
  local dir="$out/$1"
  rm -rf "$dir" && mkdir -p "$dir"
  local pin=()
  [ -n "${2:-}" ] && pin=(taskset -c "$2")
  (cd "$build/bin" && GLV_WHOLE_PLAY_DIGESTS="$dir" GLV_WHOLE_PLAY_SEEDS=$seeds GLV_WHOLE_PLAY_FIRST=$first \
     GLV_WHOLE_PLAY_FRAMES=$frames GLV_WHOLE_PLAY_JOBS=$jobs SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
     "${pin[@]}" ./game_kit_tests --gtest_filter='WholeGamePlay.*') >"$dir/play.log" 2>&1
  grep '^\[whole-play\] [0-9]* seeds' "$dir/play.log" || echo "[whole-play] no summary (see $dir/play.log)"
}

start=$(date +%s)
reference=""
for pass in $passes; do
  [ -z "$reference" ] && reference=$pass
  [ "${PLAY:-1}" = 0 ] && continue
  begun=$(date +%s)
  case $pass in
    loaded*)
      start_busy $LOAD_CORES
      [ "$shared" = 1 ] && start_busy nice ${test_cores//,/ }
      echo "pass $pass: seeds $first to $((first + seeds - 1)), $frames frames each, on cores $test_cores," \
           "busy loops on cores ${LOAD_CORES:-none}$([ "$shared" = 1 ] && echo ", at the lowest priority on $test_cores")"
      play "$pass" "$test_cores"
      stop_busy
      ;;
    *)
      echo "pass $pass: seeds $first to $((first + seeds - 1)), $frames frames each"
      play "$pass"
      ;;
  esac
  echo "pass $pass: $((($(date +%s) - begun) / 60)) minutes, load $(cut -d' ' -f1-3 /proc/loadavg)"
done

# The first line where two files part: "<line> <left> | <right>", nothing when they are the same.
first_difference() {
  cmp -s "$1" "$2" && return
  local n
  n=$(cmp "$1" "$2" 2>/dev/null | sed -n 's/.* line \([0-9]*\).*/\1/p')
  [ -z "$n" ] && n=$(($(wc -l <"$1") < $(wc -l <"$2") ? $(wc -l <"$1") + 1 : $(wc -l <"$2") + 1))
  echo "$n $(sed -n "${n}p" "$1") | $(sed -n "${n}p" "$2")"
}

differing=0
for pass in $passes; do
  [ "$pass" = "$reference" ] && continue
  pass_differing=0
  for ((s = first; s < first + seeds; ++s)); do
    parted=""
    for kind in frames pixels; do
      a="$out/$reference/seed-$s.$kind" b="$out/$pass/seed-$s.$kind"
      if [ ! -f "$a" ] || [ ! -f "$b" ]; then
        parted="$parted; no $kind file"
        continue
      fi
      d=$(first_difference "$a" "$b")
      [ -n "$d" ] && parted="$parted; $kind part at line ${d%% *} (${d#* })"
    done
    if [ -n "$parted" ]; then
      pass_differing=$((pass_differing + 1))
      echo "seed $s: $pass differs from $reference${parted}"
      echo "  replay: cd $build/bin && GLV_WHOLE_PLAY_DIGESTS=<folder> GLV_WHOLE_PLAY_SEED=$s GLV_WHOLE_PLAY_FRAMES=$frames" \
           "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./game_kit_tests --gtest_filter='WholeGamePlay.*'"
    fi
  done
  echo "pass $pass against $reference: $seeds seeds, $pass_differing differing"
  differing=$((differing + pass_differing))
done
echo "play digests: passes $passes, $seeds seeds of $frames frames, $differing differing, $((($(date +%s) - start) / 60)) minutes"
[ "$differing" -eq 0 ]
