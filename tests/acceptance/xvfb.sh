# SPDX-License-Identifier: MIT
# Sourced by the window tests: a display of the test's own.
#
#   start_xvfb SIZE LOG    an Xvfb screen of SIZE (600x1000) on a display number picked at
#                          random, DISPLAY set to it; it and the app in $app_pid stop on exit
start_xvfb() {
  local display=":$((100 + RANDOM % 400))"
  Xvfb "$display" -screen 0 "${1}x24" -nolisten tcp >"$2" 2>&1 &
  xvfb=$!
  app_pid=
  trap 'kill $app_pid $xvfb 2>/dev/null || true' EXIT
  export DISPLAY=$display
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}
