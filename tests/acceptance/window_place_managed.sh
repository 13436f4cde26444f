#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's place under a window manager (openbox), which frames it with borders and a title
# bar: moved once, then quit and started again three times, it opens where it was left each time,
# to the pixel, instead of creeping by the frame's size at each start; and it cannot be made
# smaller than the smallest readable window, 360x640.
#
#   window_place_managed.sh TOYDECK OUT_DIR
set -euo pipefail
app=$1 out=$2
source "$(dirname "$0")/xvfb.sh"
needs_tools Xvfb xdotool xprop xwininfo openbox
rm -rf "$out" && mkdir -p "$out/config"
export XDG_CONFIG_HOME=$out/config XDG_CACHE_HOME=$out/cache SDL_AUDIODRIVER=dummy

source "$(dirname "$0")/trace_wait.sh"
start_xvfb 1366x768 "$out/xvfb.log"
# The manager is at work once it runs its startup command: a window mapped while it is still
# starting may never be shown (its request is lost), and the app would wait for it for ever.
# (Started again, up to three times, should it fail to open the display at once.)
wm=
trap 'kill $app_pid $wm $xvfb 2>/dev/null || true' EXIT
for attempt in 1 2 3; do
  openbox --sm-disable --startup "touch $out/openbox-ready" >"$out/openbox.log" 2>&1 &
  wm=$!
  until [ -e "$out/openbox-ready" ] || ! kill -0 "$wm" 2>/dev/null; do sleep 0.05; done
  [ -e "$out/openbox-ready" ] && break
  echo "openbox did not start (attempt $attempt):"; cat "$out/openbox.log"
  [ "$attempt" -lt 3 ] || exit 1
done

# "X Y WIDTH HEIGHT" of the app's own area (inside the frame), on the screen. (xwininfo's, as the
# X server has it: xdotool's position counts a reparenting manager's frame twice.)
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}

start() {
  "$app" --trace "$out/trace-$1.jsonl" >"$out/app-$1.log" 2>&1 &
  app_pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^toydeck$' | head -n 1)
  # Framed by the manager (it says how thick the frame is) and drawn a few times since.
  for _ in $(seq 600); do
    xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && break
    sleep 0.05
  done
  wait_frames "$out/trace-$1.jsonl" 10
}

stop() {  # Back quits from the menu; a full-screen advert, if one came, takes the first press
  until ! kill -0 "$app_pid" 2>/dev/null; do
    xdotool key --window "$window" Escape 2>/dev/null || true
    local before
    before=$(trace_count "$out/trace-$1.jsonl" '"ev":"log"')
    # Either the app ends or it runs on (an advert closed): wait for one or the other.
    for _ in $(seq 200); do
      kill -0 "$app_pid" 2>/dev/null || break
      [ "$(trace_count "$out/trace-$1.jsonl" '"ev":"log"')" -ge $((before + 30)) ] && break
      sleep 0.05
    done
  done
  wait "$app_pid" || echo "the app ended with $?"
}

status=0
fail() { echo "FAILED: $*"; status=1; }

start first
xdotool windowmove --sync "$window" 200 40
wait_frames "$out/trace-first.jsonl" 10
read -r x y w h < <(geometry)
echo "moved to:   $x,$y ${w}x$h ($(xprop -id "$window" _NET_FRAME_EXTENTS | cut -d= -f2))"
stop first
for run in 2 3 4; do
  start "run$run"
  read -r x2 y2 w2 h2 < <(geometry)
  echo "start $run:    $x2,$y2 ${w2}x$h2"
  [ "$x2 $y2 $w2 $h2" = "$x $y $w $h" ] || fail "start $run opened at $x2,$y2 ${w2}x$h2, not where it was left"
  [ "$run" = 4 ] || stop "run$run"
done

# Asked to be smaller than the smallest readable window, it is held there by the manager.
xdotool windowsize "$window" 200 300
for _ in $(seq 600); do
  read -r _ _ w3 h3 < <(geometry)
  [ "${w3}x$h3" != "${w}x$h" ] && break
  sleep 0.05
done
echo "asked for 200x300: ${w3}x$h3"
(( w3 == 360 && h3 == 640 )) || fail "a 200x300 window became ${w3}x$h3, not the smallest readable 360x640"
stop run4
exit $status
