#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The timeline of a demo run is well-formed XML that an SVG renderer draws.
#   timeline_drawing.sh TOYDECK DEMO_SCRIPT OUT_DIR
set -euo pipefail
app=$1 script=$2 out=$3
for tool in xmllint rsvg-convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
rm -rf "$out" && mkdir -p "$out"
"$app" run "$script" --trace "$out/trace.jsonl" >/dev/null
"$app" timeline "$out/trace.jsonl" -o "$out/timeline.svg"
"$app" timeline "$out/trace.jsonl" -o "$out/zoomed.svg" --from 0.2 --to 0.6
for svg in timeline zoomed; do
  xmllint --noout "$out/$svg.svg"
  rsvg-convert "$out/$svg.svg" -o "$out/$svg.png"
  [ -s "$out/$svg.png" ]
done
echo "timeline drawn: $out/timeline.png"
