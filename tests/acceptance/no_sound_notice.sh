#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A window started where no sound device opens (ALSA asked for a device no machine has) shows
# "No sound" under its CC button, captions on; one whose device opens (SDL's dummy driver) does
# not.
#
#   no_sound_notice.sh TOYDECK OUT_DIR
set -euo pipefail
app=$1 out=$2
source "$(dirname "$0")/xvfb.sh"
needs_tools Xvfb xdotool xwininfo import convert
rm -rf "$out" && mkdir -p "$out"
export XDG_CONFIG_HOME=$out/config XDG_CACHE_HOME=$out/cache

source "$(dirname "$0")/trace_wait.sh"
start_xvfb 600x1000 "$out/xvfb.log"

# The colour on screen at a point of the 1080x1920 layout, fitted into the window as it draws.
colour_at() {
  local shot=$1 lx=$2 ly=$3 x y
  read -r x y < <(xwininfo -id "$window" | awk -v lx="$lx" -v ly="$ly" '
    /Absolute upper-left X/ { wx = $NF } /Absolute upper-left Y/ { wy = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { s = w / 1080; if (h / 1920 < s) s = h / 1920
          printf "%d %d\n", wx + (w - 1080 * s) / 2 + lx * s, wy + (h - 1920 * s) / 2 + ly * s }')
  convert "$shot" -format "%[pixel:p{$x,$y}]" info:
}

# Starts the window with that sound driver, waits until it has drawn, and takes the screen.
shot() {
  local driver=$1
  SDL_AUDIODRIVER=$driver AUDIODEV=hw:toydeck-no-such-card "$app" --trace "$out/trace-$driver.jsonl" >"$out/app-$driver.log" 2>&1 &
  app_pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^toydeck$' | head -n 1)
  wait_frames "$out/trace-$driver.jsonl" 10
  import -window root "$out/$driver.png"
}

status=0
# Inside the notice's pill, left of its words (ui/caption_strip.cpp: 870,130 190x50).
shot alsa
silent=$(colour_at "$out/alsa.png" 880 155)
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
grep -q '^audio: no sound' "$out/app-alsa.log" || { echo "a sound device opened: the test shows nothing"; cat "$out/app-alsa.log"; exit 1; }
echo "no device: $silent"
[ "$silent" = "srgb(255,176,32)" ] || { echo "FAILED: no \"No sound\" notice ($out/alsa.png)"; status=1; }

shot dummy
sounding=$(colour_at "$out/dummy.png" 880 155)
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
echo "a device:  $sounding"
[ "$sounding" != "srgb(255,176,32)" ] || { echo "FAILED: \"No sound\" with a sound device ($out/dummy.png)"; status=1; }
exit $status
