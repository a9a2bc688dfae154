#!/usr/bin/env bash
# Alt+Enter on a display without a window manager (not part of CI, which has no display). Needs
# Xvfb, xdotool and xwd (apt-get install xvfb xdotool x11-apps) and a built game:
#   tests/interactive/fullscreen-without-wm.sh [bin folder, default build/test/bin]
# Nobody takes the window to full screen there; passes when the game keeps drawing into the
# window it has: after Alt+Enter the window is still 960x540 and a click on Play changes the
# picture.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=$(cd "${1:-build/test/bin}" && pwd)
source tests/support/virtual-display.sh
start_virtual_display 1280x720
work=$(mktemp -d)
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$work
export ASAN_OPTIONS=detect_leaks=0

"$bin/glintvault2" >"$work/out" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --name "Glintvault 2" | head -n 1) || true
[ -n "$window" ] || { echo "FAIL: no window"; exit 1; }
sleep 15  # the title
xdotool mousemove --window "$window" 480 270 key alt+Return
sleep 5
xdotool mousemove --window "$window" 480 270 click 1  # the resize notice
sleep 3
xwd -root -silent >"$work/before.xwd"
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
# Play, the first of the title's buttons in a 960x540 window.
xdotool mousemove --window "$window" 480 340 click 1
sleep 3
xwd -root -silent >"$work/after.xwd"
status=0
[ "$size" = 960x540 ] || { echo "FAIL: the window is $size"; status=1; }
if cmp -s "$work/before.xwd" "$work/after.xwd"; then echo "FAIL: the picture did not change"; status=1; fi
grep -q "full screen was not granted" "$work/out" || { echo "FAIL: no note of the refused full screen"; status=1; }
[ "$status" = 0 ] && echo "the game keeps drawing into its 960x540 window"
exit "$status"
