#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The first start of the window with a large scenes folder: a plain menu and five scenes of
# 20,000 objects each, with an empty plan cache, so that the warm-up compiles all five behind
# the menu. Prints, each the median of RUNS runs (3 unless told), over the first SECONDS (20
# unless told) of the process under Xvfb, the menu left alone:
#
#   cpu       CPU time of the whole process, s, and of the warm-up thread alone
#   peak      the process's peak resident memory (VmHWM), MB
#   warmed    how many of the five plans the cache holds at the end
#
#   bench/app/warmup-first-start.sh [RUNS] [SECONDS]   (uses build/release/app/toydeck or $TOYDECK)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-3}
seconds=${2:-20}
app=${TOYDECK:-build/release/app/toydeck}
display=${MEASURE_DISPLAY:-:519}
command -v Xvfb >/dev/null || { echo "needs Xvfb"; exit 1; }
work=$(mktemp -d)
xvfb=
app_pid=
trap 'kill $app_pid $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

# The folder: 19,999 squares under each scene's root, 20,000 objects with it (a scene's limit).
mkdir -p "$work/scenes"
python3 - "$work/scenes" <<'PY'
import sys
out = sys.argv[1]
open(f"{out}/scenes.yaml", "w").write(
    "scenes:\n  Menu: menu.yaml\n" + "".join(f"  Big{i}: big{i}.yaml\n" for i in range(1, 6)))
open(f"{out}/menu.yaml", "w").write('objects:\n  - name: Menu\n    ui: {fill: "#0b0f1c"}\n')
for i in range(1, 6):
    with open(f"{out}/big{i}.yaml", "w") as f:
        f.write(f'objects:\n  - name: Big{i}\n    ui: {{fill: "#101010"}}\n    children:\n')
        for k in range(19999):
            x, y = k % 50 * 10, k // 50 % 90 * 10
            f.write(f"      - name: O{k}\n        ui:\n"
                    f"          rect: {{anchor_min: [0, 0], anchor_max: [0, 0], "
                    f"offset_min: [{x}, {y}], offset_max: [{x + 8}, {y + 8}]}}\n"
                    f'          fill: "#{k * 37 % 256:02x}{k * 91 % 256:02x}80"\n')
PY

ticks_of() { awk '{print $14 + $15}' "$1" 2>/dev/null || echo 0; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
hz=$(getconf CLK_TCK)
for run in $(seq "$runs"); do
  rm -rf "$work/cache" "$work/config"
  XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
    "$app" --scenes "$work/scenes" >/dev/null 2>&1 &
  app_pid=$!
  warm=0
  for _ in $(seq $(( seconds * 10 ))); do
    sleep 0.1
    for task in /proc/$app_pid/task/*; do
      [ "$(cat "$task/comm" 2>/dev/null)" = plan-warmup ] && warm=$(ticks_of "$task/stat")
    done
  done
  cpu=$(ticks_of "/proc/$app_pid/stat")
  peak=$(awk '/VmHWM/ {print int($2 / 1024)}' "/proc/$app_pid/status")
  kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
  plans=$(find "$work/cache" -type f 2>/dev/null | wc -l)
  awk -v c="$cpu" -v w="$warm" -v hz="$hz" 'BEGIN {printf "%.2f %.2f\n", c / hz, w / hz}' >> "$work/cpu"
  echo "$peak" >> "$work/peak"
  echo "run $run: cpu $(tail -1 "$work/cpu" | cut -d' ' -f1) s (warm-up $(tail -1 "$work/cpu" | cut -d' ' -f2) s)," \
       "peak $peak MB, $plans files in the plan cache"
done
echo "medians of $runs runs, the first $seconds s:"
echo "  CPU, whole process   $(cut -d' ' -f1 "$work/cpu" | median) s"
echo "  CPU, warm-up thread  $(cut -d' ' -f2 "$work/cpu" | median) s"
echo "  peak resident        $(median < "$work/peak") MB"
