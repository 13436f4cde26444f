#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real window's screenshots in docs/screenshots/, on a 600x1000 and a 1366x768 screen under
# Xvfb with a window manager (openbox), driven with xdotool: the menu framed with the app's icon
# and, where no sound device opens, the "No sound" notice; the belt's search scrolled with the
# wheel and a drag; the belt at the smallest window. Each step waits for the window to say it
# has taken the input (its trace, its recording), never for the clock.
#
#   bash scripts/window-screenshots.sh [TOYDECK] [OUT_DIR]    (default: the release build, docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
app=$(realpath "${1:-build/release/app/toydeck}")
mkdir -p "${2:-docs/screenshots}"
shots=$(realpath "${2:-docs/screenshots}")
for tool in Xvfb xdotool xwininfo xprop openbox import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: bash scripts/install-deps.sh" >&2; exit 1; }
done
work=$(mktemp -d)
source tests/acceptance/xvfb.sh
source tests/acceptance/trace_wait.sh

# Where the menu's Belt button is, in the app's 540x960 window.
printf 'wait 4\nlocate Belt_Button\n' >"$work/where.txt"
read -r belt_x belt_y < <("$app" run "$work/where.txt" | awk '$1 == "locate" { print $3, $4 }')

one_screen() {
  local size=$1 out=$work/$1
  mkdir -p "$out"
  (
    export XDG_CONFIG_HOME=$out/config XDG_CACHE_HOME=$out/cache SDL_AUDIODRIVER=alsa
    start_xvfb "$size" "$out/xvfb.log"
    # At work once it runs its startup command (a window mapped before may never show).
    openbox --sm-disable --startup "touch $out/openbox-ready" >"$out/openbox.log" 2>&1 &
    wm=$!
    trap 'kill $app_pid $wm $xvfb 2>/dev/null || true; wait' EXIT
    until [ -e "$out/openbox-ready" ]; do
      kill -0 "$wm" 2>/dev/null || { echo "openbox did not start" >&2; exit 1; }
      sleep 0.05
    done
    "$app" --record "$out/session.txt" --trace "$out/trace.jsonl" >"$out/app.log" 2>&1 &
    app_pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^toydeck$' | head -n 1)
    until xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; do sleep 0.05; done
    wait_frames "$out/trace.jsonl" 20
    import -window root "$shots/window-$size-menu.png"

    # The layout's 540x960 places, in this window.
    read -r ww wh < <(xwininfo -id "$window" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h }')
    at() { awk -v x="$1" -v y="$2" -v w="$ww" -v h="$wh" 'BEGIN { printf "%d %d\n", x * w / 540, y * h / 960 }'; }
    recorded() { grep -c -x -F -- "$1" "$out/session.txt" 2>/dev/null || true; }
    until_recorded() {  # the window has taken that input (N times), or 60 s have gone by
      local deadline=$((SECONDS + 60))
      until [ "$(recorded "$1")" -ge "${2:-1}" ]; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "the window never took: $1" >&2; exit 1; }
        sleep 0.05
      done
    }
    # A full-screen advert may come while the menu is up: Escape closes it, and the menu stays.
    if [ "$(trace_count "$out/trace.jsonl" '"op":"show_interstitial"')" -gt 0 ]; then
      xdotool key --window "$window" Escape
      wait_trace "$out/trace.jsonl" 1 '"op":"close_full_screen"'
    fi
    read -r x y < <(at "$belt_x" "$belt_y")
    xdotool mousemove --window "$window" "$x" "$y" click 1
    wait_trace "$out/trace.jsonl" 1 '"ev":"scene","name":"Belt"'
    xdotool key --window "$window" slash
    until_recorded 'key /'
    xdotool type --window "$window" t0
    until_recorded 'type "0"'
    read -r x y < <(at 270 247)
    xdotool mousemove --window "$window" "$x" "$y" click 5
    read -r _ y2 < <(at 270 130)   # two rows and a bit up
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1 mousemove --window "$window" "$x" "$y2" mouseup 1
    until_recorded 'scroll 2'
    import -window root "$shots/window-$size-search-scrolled.png"

    key() {  # a key, once the window has taken it
      local before
      before=$(recorded "key $2")
      xdotool key --window "$window" "$1"
      until_recorded "key $2" $((before + 1))
    }
    key Escape escape
    xdotool windowsize "$window" 200 300   # held at the smallest window by the manager
    until xwininfo -id "$window" | grep -q 'Width: 360'; do sleep 0.05; done
    # Drawn at its new size once it has taken another input.
    key question '?'
    import -window root "$shots/window-$size-smallest-keys.png"
    key question '?'
    import -window root "$shots/window-$size-smallest.png"
  )
  echo "window-$size-*.png"
}

one_screen 600x1000
one_screen 1366x768
rm -rf "$work"
