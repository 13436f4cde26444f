#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A session in the real window under Xvfb, driven from outside with xdotool and recorded with
# --record, replays headless to the same trace, event for event and frame for frame: clicks,
# keys, typing into the search, and its results scrolled with the wheel and a drag, then tapped.
#
#   record_replay.sh TOYDECK OUT_DIR
set -euo pipefail
app=$1 out=$2
source "$(dirname "$0")/xvfb.sh"
needs_tools Xvfb xdotool xwininfo
rm -rf "$out" && mkdir -p "$out"
export XDG_CACHE_HOME=$out/cache  # the compiled scene plans: the test's own

# Where the buttons are, from the same layout code the window uses.
cat > "$out/where.txt" <<'STEPS'
wait 4
locate Belt_Button
click Belt_Button
wait 1
locate Open_Deck_Button
locate Pause_Glow_Button
locate Menu_Button
STEPS
"$app" run "$out/where.txt" | awk '$1 == "locate" { print $3, $4 }' > "$out/positions.txt"
mapfile -t at < "$out/positions.txt"
[ "${#at[@]}" -eq 4 ] || { echo "the steps located ${#at[@]} buttons, not 4"; exit 1; }

source "$(dirname "$0")/trace_wait.sh"
start_xvfb 600x1000 "$out/xvfb.log"

SDL_AUDIODRIVER=dummy HOME="$out" XDG_CONFIG_HOME="$out/config" \
  "$app" --record "$out/session.txt" --trace "$out/window.jsonl" >"$out/app.log" 2>&1 &
app_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^toydeck$' | head -n 1)
# Each click waits for the trace's next click event (a click on what does nothing is one too), and
# a scene change for the scene it opens.
click() {
  local clicks
  clicks=$(trace_count "$out/window.jsonl" '"ev":"click"')
  xdotool mousemove --window "$window" $1 mousedown 1 sleep 0.05 mouseup 1
  wait_trace "$out/window.jsonl" $((clicks + 1)) '"ev":"click"'
}
wait_trace "$out/window.jsonl" 1 '"op":"show_interstitial"'
xdotool key --window "$window" Escape   # the full-screen advert takes the Back key
wait_trace "$out/window.jsonl" 1 '"op":"close_full_screen"'
click "${at[0]}"   # Belt
wait_trace "$out/window.jsonl" 1 '"ev":"scene","name":"Belt"'
# The search: "t0" finds T01.01, T01.02 ... first, eight rows at a time. The rows' places
# (rows 52 px apart in a 540x960 window, the first at 270,91) are scaled to this window's size.
read -r ww wh < <(xwininfo -id "$window" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h }')
row() { awk -v n="$1" -v w="$ww" -v h="$wh" 'BEGIN { printf "%d %d\n", 270 * w / 540, (91 + 52 * (n - 1)) * h / 960 }'; }
recorded() { grep -c -F -- "$1" "$out/session.txt" 2>/dev/null || true; }
xdotool key --window "$window" slash
# Typed only once the window has taken the key and turned its text input on: the recording is
# written out after each turn's input is taken and drawn.
for _ in $(seq 1200); do [ "$(recorded 'key /')" -ge 1 ] && break; sleep 0.05; done
xdotool type --window "$window" t0
read -r rx ry < <(row 4)
xdotool mousemove --window "$window" "$rx" "$ry" click 5   # a notch down: three rows
read -r rx ry < <(row 6)
read -r _ ty < <(row 4)
# Pulled up by two rows and a bit: two rows more; then row 2 tapped is T01.07.
xdotool mousemove --window "$window" "$rx" "$ry" mousedown 1 mousemove --window "$window" "$rx" "$((ty - 10))" mouseup 1
read -r rx ry < <(row 2)
xdotool mousemove --window "$window" "$rx" "$ry" click 1
wait_trace "$out/window.jsonl" 1 '"obj":"Belt/Device/Slots/T01.07_Card","value":true' ||
  { echo "the wheel, the drag and the tap did not put T01.07 in"; exit 1; }
xdotool key --window "$window" Escape   # the search cleared, the buttons under it free again
for _ in $(seq 1200); do [ "$(recorded 'key escape')" -ge 2 ] && break; sleep 0.05; done
click "${at[1]}"   # open the deck
click "${at[2]}"   # where the glow's pause is, under the open deck
click "${at[3]}"   # back to the menu
wait_trace "$out/window.jsonl" 2 '"ev":"scene","name":"Menu"'
xdotool key --window "$window" Escape   # the menu's Back key quits
for _ in $(seq 1200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
# A sanitizer build may end with a leak report from the display's own libraries; the traces'
# comparison below is what tells whether the session was right.
wait "$app_pid" || echo "note: the app exited with status $? (see $out/app.log)"

"$app" run "$out/session.txt" --trace "$out/replay.jsonl" >"$out/replay.log" 2>&1 ||
  { echo "the replay failed:"; cat "$out/replay.log"; exit 1; }
echo "recorded $(grep -vc '^#' "$out/session.txt") commands; window trace $(wc -l < "$out/window.jsonl") events"
if ! cmp -s "$out/window.jsonl" "$out/replay.jsonl"; then
  echo "the replay's trace differs from the window's:"
  diff "$out/window.jsonl" "$out/replay.jsonl" | head -n 20
  exit 1
fi
grep -q '"ev":"scene","name":"Belt"' "$out/window.jsonl" || { echo "the session never reached the belt"; exit 1; }
for command in 'scroll 3' 'scroll 2' 'choose 2'; do
  grep -qx -- "$command" "$out/session.txt" || { echo "the recording has no '$command'"; exit 1; }
done
echo "the replay's trace is the window's, event for event"

# A recording that cannot be written is no success: the app says so and exits non-zero.
SDL_AUDIODRIVER=dummy HOME="$out" XDG_CONFIG_HOME="$out/config" \
  "$app" --record /dev/full --trace "$out/full.jsonl" >"$out/full.log" 2>&1 &
app_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^toydeck$' | head -n 1)
wait_trace "$out/full.jsonl" 1 '"ev":"log"'
# Back quits from the menu (a second press if an advert took the first).
for _ in 1 2 3 4 5; do
  xdotool key --window "$window" Escape 2>/dev/null || true
  for _ in $(seq 40); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app_pid" 2>/dev/null || break
done
status=0
wait "$app_pid" || status=$?
grep -q "is incomplete (a write failed)" "$out/full.log" || { echo "no word of the failed recording"; cat "$out/full.log"; exit 1; }
[ "$status" -ne 0 ] || { echo "a recording to a full disk exited 0"; exit 1; }
echo "a recording that cannot be written: said, exit $status"
