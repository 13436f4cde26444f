#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Live reload in the real window under Xvfb: the menu is entered anew when a picture it shows is
# saved (an editor's write-and-rename), when a clip pack gains a clip it plays, and when its
# file is mended; a broken file leaves it running with the error in the trace.
#
#   live_reload.sh TOYDECK SCENES_DIR OUT_DIR
set -euo pipefail
app=$1 scenes_source=$2 out=$3
source "$(dirname "$0")/xvfb.sh"
needs_tools Xvfb xdotool sox
rm -rf "$out" && mkdir -p "$out/pack"
cp -r "$scenes_source" "$out/scenes"

source "$(dirname "$0")/trace_wait.sh"
start_xvfb 600x1000 "$out/xvfb.log"

SDL_AUDIODRIVER=dummy HOME="$out" XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data" XDG_CACHE_HOME="$out/cache" \
  "$app" --scenes "$out/scenes" --clips "$out/pack" --trace "$out/window.jsonl" >"$out/app.log" 2>&1 &
app_pid=$!
xdotool search --sync --onlyvisible --name '^toydeck$' >/dev/null

menu_visits() { grep -c '"ev":"scene","name":"Menu"' "$out/window.jsonl" || true; }
# Waits for the menu's visits to reach $1; says what happened when they do not.
expect_visits() {
  wait_trace "$out/window.jsonl" "$1" '"ev":"scene","name":"Menu"' && return 0
  echo "after $2: $(menu_visits) visits of the menu, not $1"; cat "$out/app.log"; exit 1
}
expect_visits 1 "the start"
wait_frames "$out/window.jsonl" 30  # the app is watching its files

picture="$out/scenes/pictures/menu-burst.svg"
cp "$picture" "$picture.tmp" && sed -i 's/<svg /<svg data-saved="1" /' "$picture.tmp" && mv "$picture.tmp" "$picture"
expect_visits 2 "saving a picture the menu shows"

mkdir -p "$out/pack/ui"
sox -n -r 48000 -c 1 "$out/pack/ui/click.ogg" synth 0.1 sine 880
expect_visits 3 "a clip the menu plays coming into the pack"

cp "$out/scenes/menu.yaml" "$out/menu.yaml.good"
printf 'objects:\n  - name: Broken\n    ui: {fill: chartreuse-ish}\n' > "$out/scenes/menu.yaml"
wait_trace "$out/window.jsonl" 1 '"kind":"reload"' || { echo "a broken file gave no reload error"; exit 1; }
[ "$(menu_visits)" -eq 3 ] || { echo "a broken file replaced the menu"; exit 1; }
import -window root "$out/broken.png" 2>/dev/null || true

cp "$out/menu.yaml.good" "$out/scenes/menu.yaml"
expect_visits 4 "mending the file"
wait_frames "$out/window.jsonl" 20  # time for a second reload, were one coming
[ "$(menu_visits)" -eq 4 ] || { echo "one save gave $(( $(menu_visits) - 3 )) reloads"; exit 1; }

echo "the menu was entered anew for a picture, a pack clip and a mended file; a broken file kept it"
