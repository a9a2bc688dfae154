# Sourced by the scripts that drive the real game or a probe in a window under a virtual display.
# start_virtual_display WxH: checks for Xvfb and xdotool, starts an Xvfb screen of that size on a
# free-looking display number, exports DISPLAY and waits until it answers; $xvfb is its process.
start_virtual_display() {
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install xvfb xdotool)"; exit 2; }
  done
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=$display
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}
