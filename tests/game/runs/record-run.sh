#!/usr/bin/env bash
# Records a run's input tape: plays the real game in a window under Xvfb, driven by xdotool from
# a command file, with the back end writing every input record to the tape (MEDIA_NATIVE_RECORD)
# under a fixed seed, then closes the window as a window close does.
#   tests/game/runs/record-run.sh <glintvault2> [commands, default first-run.xdo] [tape, default first-run.tape]
# Needs Xvfb and xdotool (apt-get install xvfb xdotool). Afterwards write the run's end state with
# GLV_WRITE_RUN_STATE=1 game_kit_tests --gtest_filter='RecordedRun.*'.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$1
commands=${2:-$here/first-run.xdo}
tape=${3:-$here/first-run.tape}
source "$here/../../support/virtual-display.sh"
start_virtual_display 1024x640
home=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
unset SDL_VIDEODRIVER
XDG_DATA_HOME=$home GLV_SEED=1 MEDIA_NATIVE_RECORD=$tape "$game" &
pid=$!
while read -r line; do
  case "$line" in
    ''|'#'*) ;;
    sleep\ *) sleep "${line#sleep }" ;;
    *) read -ra words <<<"$line"; xdotool "${words[@]}" ;;
  esac
done <"$commands"
kill -TERM "$pid"
wait "$pid" || true
pid=
echo "wrote $tape ($(grep -c '^[0-9]' "$tape") records)"
