#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the trace of a long, busy session on the belt, run headless: cycle after cycle the belt
# is entered afresh, six cards go in by search (a different six each time, over every block),
# the deck closes and reads, and Escape closes the effect display on top (or, when none came up,
# goes back to the menu). An hour of it is a trace of
# about 200 MB, for measuring `toydeck timeline` on a trace far longer than a demo's.
#
#   bench/timeline/busy-belt-trace.sh [SECONDS] [TRACE]      (3600 and /tmp/busy-belt.jsonl)
#
# Uses build/release/app/toydeck unless TOYDECK says otherwise.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-3600}
trace=${2:-/tmp/busy-belt.jsonl}
app=${TOYDECK:-build/release/app/toydeck}
script=$(mktemp --suffix=.txt)
trap 'rm -f "$script"' EXIT

# One cycle takes about 3.9 s of game time.
cycles=$(( (seconds * 10 + 38) / 39 ))
{
  for ((c = 0; c < cycles; c++)); do
    echo "scene Belt"
    cards=()
    for k in 0 1 2 3 4 5; do
      block=$(( (c * 6 + k) % 24 + 1 )) card=$(( (c + k) % 2 + 2 ))  # each block's final form and final attack
      cards+=("$(printf 'T%02d.%02d' "$block" "$card")")
    done
    echo "click Open_Deck_Button"
    echo "wait 0.2"
    for code in "${cards[@]}"; do printf 'key /\ntype %s\nkey enter\nkey escape\nwait 0.1\n' "$code"; done
    echo "click Close_Deck_Button"
    echo "wait 2.6"
    printf 'key escape\nwait 0.3\n'
  done
} > "$script"
"$app" run "$script" --trace "$trace" > /dev/null
echo "$trace: $(du -m "$trace" | cut -f1) MB, $(wc -l < "$trace") events, ${seconds} s of play"
