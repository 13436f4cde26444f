#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives the real toydeck window under Xvfb the way a person would: a click on each button of a
# steps script, a screenshot after each, then checks the session's trace for the expected plays.
#
#   drive_window.sh TOYDECK STEPS EXPECT OUT_DIR
#
# STEPS is a headless script whose `locate PATH` lines name, in order, the buttons to click; a
# headless run of it tells where each is drawn in the 540x960 window. A line `# window: key K`
# presses the key K (xdotool's name) at that point. EXPECT lists trace lines (`ev obj`, e.g.
# `play Belt/Calls/FinalFormCall`) that must all appear, and `setting NAME VALUE` lines that the
# settings file must hold at the end.
set -euo pipefail
app=$1 steps=$2 expect=$3 out=$4
source "$(dirname "$0")/xvfb.sh"
needs_tools Xvfb xdotool import
rm -rf "$out" && mkdir -p "$out/config/toydeck"
# A window of the 540x960 the positions are for, in a settings folder of the test's own.
export XDG_CONFIG_HOME=$out/config XDG_CACHE_HOME=$out/cache
printf 'window.x: 30\nwindow.y: 20\nwindow.width: 540\nwindow.height: 960\n' \
  > "$out/config/toydeck/settings.yaml"

# Where each button is, from the same layout code the window uses; and, from the same run's trace,
# how many scenes have come by the time each click is done with, so that the window's next click
# waits for a scene the click before it opened.
"$app" run "$steps" --trace "$out/steps.jsonl" | awk '$1 == "locate" { print $2, $3, $4 }' > "$out/positions.txt"
[ -s "$out/positions.txt" ] || { echo "the steps located nothing"; exit 1; }
awk '/"ev":"click"/ { if (n++) print scenes } /"ev":"scene"/ { scenes++ } END { print scenes }' \
  "$out/steps.jsonl" > "$out/scenes-after.txt"

source "$(dirname "$0")/trace_wait.sh"
start_xvfb 600x1000 "$out/xvfb.log"

trace=$out/trace.jsonl
SDL_AUDIODRIVER=dummy "$app" --trace "$trace" >"$out/app.log" 2>&1 &
app_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^toydeck$' | head -n 1)
# The menu's loading panels take every press for 3 s; then its full-screen advert shows. Close
# it with its x (layout 928,32 120x120: the centre is 494,46 in the 540x960 window), as a person
# would.
wait_trace "$trace" 1 '"op":"show_interstitial"'
import -window "$window" "$out/00-menu-advert.png"
xdotool mousemove --window "$window" 494 46 mousedown 1 sleep 0.05 mouseup 1
wait_trace "$trace" 1 '"op":"close_full_screen"'
n=0
exec 3< "$out/positions.txt" 4< "$out/scenes-after.txt"
while read -r line; do
  case "$line" in
    "# window: key "*)
      key=${line#"# window: key "}
      xdotool key --window "$window" "$key"
      echo "pressed $key"
      ;;
    locate*)
      read -r path x y <&3
      read -r scenes <&4
      n=$((n + 1))
      clicks=$(trace_count "$trace" '"ev":"click"' "$path\"")
      xdotool mousemove --window "$window" "$x" "$y" mousedown 1 sleep 0.05 mouseup 1
      wait_trace "$trace" $((clicks + 1)) '"ev":"click"' "$path\""
      wait_trace "$trace" "$scenes" '"ev":"scene"'
      import -window "$window" "$out/$(printf '%02d' "$n")-${path//\//_}.png"
      echo "clicked $path at $x,$y"
      ;;
  esac
done < "$steps"
exec 3<&- 4<&-
# What the session must show comes as its sounds play: wait for each expected line in turn.
while read -r ev obj value; do
  [ -z "$ev" ] || [ "${ev:0:1}" = "#" ] && continue
  if [ "$ev" = "setting" ]; then
    for _ in $(seq "$((${TRACE_DEADLINE:-60} * 20))"); do
      grep -qx "$obj: $value" "$out/config/toydeck/settings.yaml" 2>/dev/null && break
      sleep 0.05
    done
  else
    wait_trace "$trace" 1 "\"ev\":\"$ev\"" "\"obj\":\"$obj\"" || true
  fi
done < "$expect"
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true

status=0
while read -r ev obj value; do
  [ -z "$ev" ] || [ "${ev:0:1}" = "#" ] && continue
  if [ "$ev" = "setting" ]; then
    if grep -qx "$obj: $value" "$out/config/toydeck/settings.yaml" 2>/dev/null; then
      echo "kept: $obj: $value"
    else
      echo "MISSING from the settings: $obj: $value"; status=1
    fi
  # The fields of an event may come in any order. (No -q on the second grep: stopping early
  # would end the first with SIGPIPE, a failure under pipefail.)
  elif grep -F "\"ev\":\"$ev\"" "$out/trace.jsonl" | grep -F "\"obj\":\"$obj\"" >/dev/null; then
    echo "seen: $ev $obj"
  else
    echo "MISSING from the trace: $ev $obj"; status=1
  fi
done < "$expect"
exit $status
