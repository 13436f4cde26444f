#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real window on a 1366x768 screen: it opens wholly on screen with the app's icon, the
# full-screen advert's close control can be clicked there, and the place the window is left in is
# where it opens next time.
#
#   window_place.sh TOYDECK OUT_DIR
set -euo pipefail
app=$1 out=$2
source "$(dirname "$0")/xvfb.sh"
needs_tools Xvfb xdotool xprop import
rm -rf "$out" && mkdir -p "$out/config"
export XDG_CONFIG_HOME=$out/config XDG_CACHE_HOME=$out/cache SDL_AUDIODRIVER=dummy

source "$(dirname "$0")/trace_wait.sh"
start_xvfb 1366x768 "$out/xvfb.log"

# Prints "X Y WIDTH HEIGHT" of the app's window.
geometry() {
  local window=$1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "$X $Y $WIDTH $HEIGHT"
}

start() {
  "$app" --trace "$out/trace-$1.jsonl" >"$out/app-$1.log" 2>&1 &
  app_pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^toydeck$' | head -n 1)
  wait_frames "$out/trace-$1.jsonl" 10  # placed by the window manager, and drawn
}

stop() {  # the Back key quits from the menu, and the app keeps its place on the way out
  xdotool key --window "$window" Escape
  wait "$app_pid" || echo "the app ended with $?"
}

status=0
fail() { echo "FAILED: $*"; status=1; }

start first
read -r x y w h < <(geometry "$window")
echo "first window: $x,$y ${w}x$h"
(( x >= 0 && y >= 0 && x + w <= 1366 && y + h <= 768 )) || fail "the window is not wholly on screen"
(( h <= 768 * 9 / 10 && h >= 768 * 8 / 10 )) || fail "the window is not about 90 % of the screen's height"
# (Read whole before it is looked at: grep -q would stop xprop half-way, which pipefail counts.)
icon=$(xprop -id "$window" _NET_WM_ICON)
grep -q 'Icon (128 x 128)' <<<"$icon" || fail "the window has no icon"
# The full-screen advert comes 3 s into the menu (later on a slow build: wait for it). Its close
# control is at layout 928,32 120x120 of 1080x1920; the layout fits the window keeping its
# proportions, centred.
wait_trace "$out/trace-first.jsonl" 1 '"op":"show_interstitial"'
wait_frames "$out/trace-first.jsonl" 10
import -window root "$out/advert-on-1366x768.png"
read -r cx cy < <(awk -v w="$w" -v h="$h" 'BEGIN {
  s = w / 1080; if (h / 1920 < s) s = h / 1920
  printf "%d %d\n", (w - 1080 * s) / 2 + 988 * s, (h - 1920 * s) / 2 + 92 * s }')
(( x + cx < 1366 && y + cy < 768 )) || fail "the advert's close control is off screen"
xdotool mousemove "$((x + cx))" "$((y + cy))" mousedown 1 sleep 0.05 mouseup 1
wait_trace "$out/trace-first.jsonl" 1 '"op":"close_full_screen"' || fail "the close control did not close the advert"
xdotool windowmove --sync "$window" 100 40
wait_frames "$out/trace-first.jsonl" 10
stop

start second
read -r x2 y2 w2 h2 < <(geometry "$window")
echo "second window: $x2,$y2 ${w2}x$h2"
(( x2 == 100 && y2 == 40 && w2 == w && h2 == h )) || fail "the window did not open where it was left"
stop
grep -q 'window.x' "$out/config/toydeck/settings.yaml" || fail "no place in the settings file"
exit $status
