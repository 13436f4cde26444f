#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What an author sees in the real window under Xvfb when a scene file goes wrong: a menu saved
# with a warning is reloaded under an amber notice, which its × closes; entering a scene whose
# file has an error shows the error, at its file:line:col, in a red notice over the menu, which
# Escape closes without going Back; the menu still works after both.
#
#   scene_notices.sh TOYDECK SCENES_DIR OUT_DIR [SCREENSHOT]
#
# SCREENSHOT, when given, receives the whole 600x1000 screen with the red notice on it.
set -euo pipefail
app=$1 scenes_source=$2 out=$3 screenshot=${4:-}
source "$(dirname "$0")/xvfb.sh"
needs_tools Xvfb xdotool import convert
rm -rf "$out" && mkdir -p "$out/config/toydeck"
cp -r "$scenes_source" "$out/scenes"
# A window of 540x960, where a layout point is two layout units.
export XDG_CONFIG_HOME=$out/config XDG_CACHE_HOME=$out/cache
printf 'window.x: 30\nwindow.y: 20\nwindow.width: 540\nwindow.height: 960\n' \
  > "$out/config/toydeck/settings.yaml"

# The gun's first card face gets a colour that is none; where the menu's buttons are drawn.
line=$(grep -n 'fill: "#' "$out/scenes/gun.yaml" | head -n 1 | cut -d: -f1)
sed -i "${line}s/fill: \"#[0-9a-fA-F]*\"/fill: chartreuse-ish/" "$out/scenes/gun.yaml"
printf 'locate Gun_Button\nlocate Belt_Button\n' > "$out/steps.txt"
read -r _ _ gun_x gun_y < <("$app" run "$out/steps.txt" | grep '^locate Gun_Button')
read -r _ _ belt_x belt_y < <("$app" run "$out/steps.txt" | grep '^locate Belt_Button')

source "$(dirname "$0")/trace_wait.sh"
start_xvfb 600x1000 "$out/xvfb.log"

trace=$out/window.jsonl
SDL_AUDIODRIVER=dummy "$app" --scenes "$out/scenes" --trace "$trace" >"$out/app.log" 2>&1 &
app_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^toydeck$' | head -n 1)
click() { xdotool mousemove --window "$window" "$1" "$2" mousedown 1 sleep 0.05 mouseup 1; }
# The colour of the notice's title bar, right of its title and left of its ×: layout (900, 150).
notice_colour() {
  import -window "$window" "$out/now.png" 2>/dev/null
  convert "$out/now.png" -format '%[fx:int(255*p{450,75}.r)] %[fx:int(255*p{450,75}.g)] %[fx:int(255*p{450,75}.b)]' info:
}
is_red() { read -r r g b <<<"$1"; [ "$r" -ge 90 ] && [ "$g" -le 50 ] && [ "$b" -le 60 ]; }
is_amber() { read -r r g b <<<"$1"; [ "$r" -ge 150 ] && [ "$g" -ge 90 ] && [ "$g" -le 150 ] && [ "$b" -le 60 ]; }
# Waits, a screenshot at a time, until the title bar's colour passes (or fails) the test $2.
wait_colour() {
  local want=$1 test=$2 colour deadline=$((SECONDS + 30))
  while :; do
    colour=$(notice_colour)
    if [ "$want" = is ] && $test "$colour"; then return 0; fi
    if [ "$want" = not ] && ! $test "$colour"; then return 0; fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "the notice's place is $colour: expected it $want $test"; cat "$out/app.log"; exit 1
    fi
    kill -0 "$app_pid" 2>/dev/null || { echo "the app ended"; cat "$out/app.log"; exit 1; }
  done
}
# The menu's frames are counted by its check of the adverts, one `set_active` a frame.
menu_frames() { trace_count "$trace" '"obj":"Menu/Check"'; }

# The menu takes no press for its first 3 s; then its full-screen advert shows: close it with
# its × (layout 928,32 120x120: the centre is 494,46 in the window).
wait_trace "$trace" 1 '"op":"show_interstitial"'
click 494 46
wait_trace "$trace" 1 '"op":"close_full_screen"'
wait_colour not is_red

# A warning saved into the menu: it is reloaded, with the warning shown in amber until its ×.
printf '      - name: Late\n        components:\n          - {type: AnimationPlayer, length: 1, events: [{time: 2, actions: "Menu/WaitAds: SetActive(true)"}]}\n' \
  >> "$out/scenes/menu.yaml"
late=$(wc -l < "$out/scenes/menu.yaml")
wait_trace "$trace" 2 '"ev":"scene","name":"Menu"'
wait_colour is is_amber
grep -q "menu.yaml:$late:20: Menu/Late: warning: AnimationPlayer: an event at 2 s" "$out/app.log" ||
  { echo "the warning did not reach the terminal"; cat "$out/app.log"; exit 1; }
click 510 86  # the × (layout 984..1056, 136..208)
wait_colour not is_amber
# The reloaded menu takes presses again 3 s after it starts: 200 of its frames.
wait_trace "$trace" $(($(menu_frames) + 200)) '"obj":"Menu/Check"'

# The gun does not load: the menu stays, its error over it in red.
click "$gun_x" "$gun_y"
wait_trace "$trace" 1 '"kind":"scene_load"' "gun.yaml:$line:16:"
wait_colour is is_red
[ -z "$screenshot" ] || import -window root "$screenshot"
[ "$(trace_count "$trace" '"ev":"scene"')" -eq 2 ] || { echo "a scene was entered"; exit 1; }

# Escape closes the notice and does not go Back: the menu still enters the belt.
xdotool key --window "$window" Escape
wait_colour not is_red
click "$belt_x" "$belt_y"
wait_trace "$trace" 1 '"ev":"scene","name":"Belt"'
echo "a warning showed in amber and an error in red, each closed, and the menu went on to the belt"
