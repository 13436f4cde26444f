#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What compressing the clips changes in what the demos play: each demo run once with the build's
# WAV clips and once with the compressed copy an installed toydeck has (build/release/clips-ogg),
# their traces compared, and the difference of their mixed sound measured against the sound.
#
#   bench/compressed_clips.sh [BUILD_DIR]     (default: build/release, built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
program=$build/app/toydeck
[ -d "$build/clips-ogg" ] || { echo "no $build/clips-ogg: build the clips_ogg target" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# An installed-looking data folder: the scenes, and the compressed clips as its clips/.
mkdir -p "$scratch/usr/bin" "$scratch/usr/share"
cp -r scenes "$scratch/usr/share/toydeck"
rm -rf "$scratch/usr/share/toydeck/sounds"
cp -r "$build/clips-ogg" "$scratch/usr/share/toydeck/clips"
cp "$program" "$scratch/usr/bin/toydeck"

db() { sed -n "s/^RMS lev dB *//p" | head -1; }
printf '%-16s %-10s %10s %12s %10s\n' demo trace "sound dB" "change dB" "ratio dB"
for demo in scenes/demo/*.txt; do
  name=$(basename "$demo" .txt)
  mkdir -p "$scratch/$name/wav" "$scratch/$name/ogg"
  (cd "$scratch/$name/wav" && HOME=$PWD "$program" run "demo/$name.txt" --trace t.jsonl \
    --wav s.wav >/dev/null 2>&1)
  (cd "$scratch/$name/ogg" && HOME=$PWD XDG_DATA_DIRS=/nonexistent "$scratch/usr/bin/toydeck" \
    run "demo/$name.txt" --trace t.jsonl --wav s.wav >/dev/null 2>&1)
  trace=different
  cmp -s "$scratch/$name/wav/t.jsonl" "$scratch/$name/ogg/t.jsonl" && trace=identical
  sound=$(sox "$scratch/$name/wav/s.wav" -n stats 2>&1 | db)
  change=$(sox -m -v 1 "$scratch/$name/wav/s.wav" -v -1 "$scratch/$name/ogg/s.wav" -n stats 2>&1 | db)
  printf '%-16s %-10s %10s %12s %10s\n' "$name" "$trace" "$sound" "$change" \
    "$(awk -v s="$sound" -v c="$change" 'BEGIN { printf "%.1f", s - c }')"
done
