#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Small files that once took gigabytes or minutes, each given to toydeck as a person would give
# it: prints each case's exit code, wall time and peak memory (/usr/bin/time -v) and the first
# line it said. The Ogg files are made with sox; the window case runs under Xvfb until its first
# frame is traced.
#
#   scripts/measure-bombs.sh [TOYDECK]      default: build/release/app/toydeck
#   OGG_CACHE=DIR                           keeps the Ogg files there between runs (sox takes
#                                           minutes to make them)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
toydeck="$(realpath "${1:-$root/build/release/app/toydeck}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

row() {  # NAME COMMAND...: one line of the table
  local name=$1 status=0
  shift
  rm -f trace.jsonl
  /usr/bin/time -v -o time.txt "$@" >out.txt 2>err.txt || status=$?
  touch trace.jsonl
  local wall peak said
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0;
           for (i = 1; i <= n; ++i) s = s * 60 + p[i]; print s }' time.txt)
  peak=$(awk -F': ' '/Maximum resident/ { printf "%.0f", $2 / 1024 }' time.txt)
  said=$( (grep -hE 'budget|at most|larger|deep|not used|too large' err.txt out.txt trace.jsonl ||
    grep -hE 'error' err.txt out.txt || true) | head -n 1 | sed "s|$work/||g" | cut -c1-160)
  printf '| %s | %s | %s s | %s MB | %s |\n' "$name" "$status" "$wall" "$peak" "$said"
}

echo "| case | exit | wall | peak | first message |"
echo "|---|---|---|---|---|"

# Clips: 3 and 10 minutes of 8 channels at 192 kHz, a few megabytes of Ogg each.
for minutes in 3 10; do
  mkdir -p "pack$minutes/ui"
  ogg="${OGG_CACHE:-$work}/bomb-$minutes-min.ogg"
  [ -s "$ogg" ] || sox -n -r 192000 -c 8 -C -1 "$ogg" synth $((minutes * 60)) sine 440 vol 0.3
  cp "$ogg" "pack$minutes/ui/click.ogg"
  size=$(du -m "pack$minutes/ui/click.ogg" | cut -f1)
  row "check --clips, ${size} MB Ogg (${minutes} min, 8 ch, 192 kHz)" \
    "$toydeck" check --clips "pack$minutes"
  printf 'wait 0.1\nclick Belt_Button\nwait 0.2\n' >wait.txt  # the click plays the clip
  row "run --wav with it as a pack's clip" "$toydeck" run wait.txt --clips "pack$minutes" --wav out.wav
done

# A pack nested 4,000 folders deep: made a folder at a time, its path being longer than a path
# may be.
python3 - <<'DEEP'
import os
os.mkdir("deep")
top = os.open("deep", os.O_RDONLY)
at = top
for _ in range(4000):
    os.mkdir("d", dir_fd=at)
    inner = os.open("d", os.O_RDONLY, dir_fd=at)
    if at != top:
        os.close(at)
    at = inner
os.close(os.open("a.wav", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=at))
DEEP
row "check --clips, a pack 4,000 folders deep" "$toydeck" check --clips deep

# The scene list naming one file 400 times.
mkdir -p listed
cp "$root/scenes/belt.yaml" listed/
{ echo "scenes:"; for i in $(seq 400); do echo "  S$i: belt.yaml"; done; } >listed/scenes.yaml
row "check, scenes.yaml listing belt.yaml 400 times ($(du -k listed/scenes.yaml | cut -f1) KB)" \
  "$toydeck" check --scenes listed

# A 44 MB card names file beside the real scenes.
cp -r "$root/scenes" roster
awk 'BEGIN { print "cards:"; for (i = 0; i < 1420000; ++i) printf "  V%07d: \"a name of a card\"\n", i }' \
  >roster/cards/gun.yaml
row "check, a $(du -m roster/cards/gun.yaml | cut -f1) MB cards/gun.yaml" "$toydeck" check --scenes roster

# Settings of 5 MB and 51 MB: the window until its first frame.
for mb in 5 51; do
  mkdir -p "home$mb/.config/toydeck"
  awk -v n=$((mb * 1024 * 1024 / 26)) 'BEGIN { for (i = 0; i < n; ++i) printf "key%019d: 1\n", i }' \
    >"home$mb/.config/toydeck/settings.yaml"
  cat >window.sh <<'WINDOW'
#!/usr/bin/env bash
set -u
toydeck=$1 trace=$2
"$toydeck" --trace "$trace" 2>err-window.txt &
app=$!
for _ in $(seq 600); do
  grep -q '"ev":"frame"\|"frame":1,' "$trace" 2>/dev/null && break
  sleep 0.05
done
kill "$app"; wait "$app" 2>/dev/null
cat err-window.txt >&2
WINDOW
  row "window start with a $(du -m "home$mb/.config/toydeck/settings.yaml" | cut -f1) MB settings.yaml" \
    env HOME="$work/home$mb" XDG_CONFIG_HOME= XDG_CACHE_HOME="$work/cache" \
    xvfb-run -a bash window.sh "$toydeck" "$work/trace.jsonl"
done
