#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process figures of the app in its real window under Xvfb (software rendering), each the
# median of RUNS runs (5 unless told):
#
#   start     process start to the first frame on screen, ms
#   menu      CPU of the whole process in the menu, adverts settled, nothing moving, % of a core,
#             and its wakeups a second (context switches of all its threads, from /proc), with
#             each thread's share
#   belt      the same in the belt scene with its lens glow running
#   binder    the same with the binder open
#   rss       resident memory with the belt's binder open, MB
#   entry     entering the belt from the menu's click: its frames and its first frame drawn, ms
#
#   scripts/measure-window.sh [RUNS]      (builds nothing: uses build/release/app/toydeck)
#
# Each CPU and wakeup figure is taken over MEASURE_SECONDS (20 unless told), with decimals.
#
# BIG_MENU=N measures with N more objects in the menu, none of them moving (panels of cards, some
# with labels: scripts/measure/big-menu.py), to show what a large quiet scene costs.
#
# Uses display :518 (its own Xvfb when none is there), xdotool to click as a person would.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
app=${TOYDECK:-build/release/app/toydeck}
display=${MEASURE_DISPLAY:-:518}
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || { echo "needs $tool"; exit 1; }; done
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
xvfb=
if ! xdotool getmouselocation >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
fi
app_pid=
trap 'kill $app_pid $xvfb 2>/dev/null || true' EXIT

if [ -n "${BIG_MENU:-}" ]; then
  big=$(mktemp -d)
  python3 scripts/measure/big-menu.py scenes "$big/scenes" "$BIG_MENU"
  APP_ARGS="${APP_ARGS:-} --scenes $big/scenes"
  trap 'kill $app_pid $xvfb 2>/dev/null || true; rm -rf "$big"' EXIT
fi

declare -A at
while read -r _ path x y; do at[$path]="$x $y"; done < <("$app" ${APP_ARGS:-} run scripts/measure/belt-window.steps | grep '^locate')

seconds=${MEASURE_SECONDS:-20}
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Each thread's name and context switches (voluntary and not) so far, one a line: every thread
# in /proc/PID/task, the main one as "main". The app names its worker threads (net-watch,
# clip-decode, advert-load, plan-warmup); SDL names its sound thread SDLAudioP<n>. Threads of
# one name are summed; one that starts during the window counts from zero.
switches() {
  for task in /proc/"$1"/task/*; do
    local name
    name=$(tr ' ' '_' < "$task/comm")
    [ "${task##*/}" = "$1" ] && name=main
    printf '%s %s\n' "$name" \
      "$(awk '/ctxt_switches/ {n += $2} END {print n}' "$task/status")"
  done 2>/dev/null
}
# Over $2 seconds of process $1: its CPU in % of one core, then its wakeups a second, then each
# thread's wakeups a second (name=count, busiest first), all on one line.
measure_over() {
  local a b
  a=$(ticks "$1"); switches "$1" > "$out/before"
  sleep "$2"
  b=$(ticks "$1"); switches "$1" > "$out/after"
  awk -v cpu="$(( b - a ))" -v hz="$(getconf CLK_TCK)" -v s="$2" '
    NR == FNR { before[$1] += $2; next }
    { after[$1] += $2 }
    END {
      for (t in after) { d = (after[t] - (t in before ? before[t] : 0)) / s; total += d; by[t] = d }
      line = sprintf("%.2f %.1f", cpu * 100 / hz / s, total)
      cmd = "sort -t= -k2 -rn"; out = ""  # busiest thread first
      for (t in by) out = out sprintf("%s=%.1f\n", t, by[t])
      printf "%s ", line
      printf "%s", out | cmd; close(cmd)
    }' "$out/before" "$out/after" | tr '\n' ' '
  echo
}
# A click at a point of the 540x960 window the positions were taken in, scaled to the window's
# size now (the app remembers the size a person gave it).
click() {
  local w h
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
  w=$WIDTH h=$HEIGHT
  local s=$(( w * 960 < h * 540 ? w * 1000 / 540 : h * 1000 / 960 ))
  local x=$(( (w - 540 * s / 1000) / 2 + $2 * s / 1000 )) y=$(( (h - 960 * s / 1000) / 2 + $3 * s / 1000 ))
  xdotool mousemove --window "$1" "$x" "$y" mousedown 1 sleep 0.05 mouseup 1
}
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

out=$(mktemp -d)
for run in $(seq "$runs"); do
  start=$(date +%s%6N)
  TOYDECK_TIMINGS=1 "$app" ${APP_ARGS:-} 2>"$out/err.txt" >/dev/null &
  app_pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^toydeck$' | head -n 1)
  for _ in $(seq 100); do grep -q 'first-frame' "$out/err.txt" && break; sleep 0.02; done
  shown=$(awk '/first-frame-shown/ {print $4}' "$out/err.txt")
  [ -n "$shown" ] && echo "$(( (shown - start) / 1000 ))" >> "$out/start" || echo "-" >> "$out/start"
  sleep 7                                    # the menu's panels go, the adverts come
  measure_over "$app_pid" "$seconds" > "$out/m"; read -r c w t < "$out/m"
  echo "$c" >> "$out/menu"; echo "$w" >> "$out/menu-wakeups"; echo "$t" >> "$out/menu-threads"
  click "$window" 494 46                     # the full-screen advert's close control
  sleep 0.5
  click "$window" ${at[Belt_Button]}
  sleep 2
  measure_over "$app_pid" "$seconds" > "$out/m"; read -r c w t < "$out/m"
  echo "$c" >> "$out/belt"; echo "$w" >> "$out/belt-wakeups"; echo "$t" >> "$out/belt-threads"
  click "$window" ${at[Open_Deck_Button]}
  sleep 2
  measure_over "$app_pid" "$seconds" > "$out/m"; read -r c w t < "$out/m"
  echo "$c" >> "$out/binder"; echo "$w" >> "$out/binder-wakeups"
  awk '/VmRSS/ {print int($2 / 1024)}' "/proc/$app_pid/status" >> "$out/rss"
  kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
  awk '/scene Belt entered/ {printf "%.1f\n", $6 / 1000}' "$out/err.txt" | head -n 1 >> "$out/entry"
  echo "run $run: start $(tail -1 "$out/start") ms, menu $(tail -1 "$out/menu") %" \
       "($(tail -1 "$out/menu-wakeups") wakeups/s: $(tail -1 "$out/menu-threads"))," \
       "belt $(tail -1 "$out/belt") % ($(tail -1 "$out/belt-wakeups") wakeups/s:" \
       "$(tail -1 "$out/belt-threads")), binder $(tail -1 "$out/binder") %, rss $(tail -1 "$out/rss") MB," \
       "belt entry $(tail -1 "$out/entry") ms"
done
echo "medians of $runs runs:"
echo "  start to first frame   $(median < "$out/start") ms"
echo "  CPU, menu idle         $(median < "$out/menu") % of a core, $(median < "$out/menu-wakeups") wakeups/s"
echo "  CPU, belt, lens glow   $(median < "$out/belt") % of a core, $(median < "$out/belt-wakeups") wakeups/s"
echo "  CPU, belt, binder open $(median < "$out/binder") % of a core, $(median < "$out/binder-wakeups") wakeups/s"
echo "  resident, binder open  $(median < "$out/rss") MB"
echo "  entering the belt      $(median < "$out/entry") ms"
rm -rf "$out"
