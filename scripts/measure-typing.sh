#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times `toydeck run` over a script that does nothing but type into the belt's search and take
# characters back: its time should grow with the script's length, not with its square. Prints,
# for each size, the median wall time and peak memory of RUNS runs (/usr/bin/time -v).
#
#   scripts/measure-typing.sh [TOYDECK] [RUNS]     default: build/release/app/toydeck, 3
#   TYPING_ROUNDS="3000 30000 150000"              the sizes, in rounds of two commands
set -euo pipefail
toydeck="${1:-build/release/app/toydeck}"
runs="${2:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One round types eight letters and takes one back, so the text grows by seven a round.
make_script() {
  local rounds=$1 out=$2
  {
    printf 'ads load-after never\nscene Belt\nclick Open_Deck_Button\nwait 0.5\nkey /\n'
    awk -v n="$rounds" 'BEGIN { for (i = 0; i < n; ++i) print "type abcdefgh\nkey backspace" }'
    printf 'wait 0.1\n'
  } >"$out"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-10s %10s %12s %12s\n' "script" "rounds" "wall (s)" "peak (MB)"
for rounds in ${TYPING_ROUNDS:-3000 30000 150000}; do
  script="$work/typing-$rounds.txt"
  make_script "$rounds" "$script"
  walls=() peaks=()
  for _ in $(seq "$runs"); do
    status=0
    /usr/bin/time -v "$toydeck" run "$script" >/dev/null 2>"$work/time" ||
      status=$?
    [ "$status" -eq 0 ] || { echo "the run failed (exit $status):" >&2; cat "$work/time" >&2; exit 1; }
    walls+=("$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0;
                for (i = 1; i <= n; ++i) s = s * 60 + p[i]; print s }' "$work/time")")
    peaks+=("$(awk -F': ' '/Maximum resident/ { printf "%.0f", $2 / 1024 }' "$work/time")")
  done
  size=$(du -k "$script" | cut -f1)
  printf '%-10s %10s %12s %12s\n' "${size} KB" "$rounds" \
    "$(printf '%s\n' "${walls[@]}" | median)" "$(printf '%s\n' "${peaks[@]}" | median)"
done
