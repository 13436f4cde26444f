#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the compressed copy of a clip folder, the one an installed toydeck (and a web build)
# ships: every WAV becomes Ogg Vorbis at the same path (belt/T01_DJ.wav -> belt/T01_DJ.ogg),
# through sox and libvorbis, and the manifest is copied beside them for the captions.
#
#   compress-clips.sh CLIP_DIR OUT_DIR [QUALITY]
#
# QUALITY is Vorbis's -1..10 (default 4: a ninth of the WAVs' size, and the recogniser hears the
# spoken clips as well as the WAVs, see docs/clips.md). The scenes keep naming clips ".wav"; the
# clip lookup finds the ".ogg" in their place (engine/audio/clip_folders.h). Only clips newer than
# their compressed copy are made again, several at a time (CLIP_JOBS, default: the processors),
# each written beside its place and renamed, so an interrupted run leaves no half-made file. sox
# runs repeatable (-R: a fixed stream serial number), so the same WAV gives the same bytes. An
# .ogg whose WAV is gone is removed.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: compress-clips.sh CLIP_DIR OUT_DIR [QUALITY]" >&2
  exit 2
fi
in_dir=$(realpath "$1")
out_dir=$2
quality=${3:-4}
[ -d "$in_dir" ] || { echo "compress-clips: no clip folder $in_dir" >&2; exit 1; }
mkdir -p "$out_dir"
out_dir=$(realpath "$out_dir")

compress_one() {  # IN_DIR OUT_DIR QUALITY RELATIVE.wav
  local wav=$1/$4 ogg=$2/${4%.wav}.ogg
  [ "$ogg" -nt "$wav" ] && return 0
  mkdir -p "$(dirname "$ogg")"
  sox -R -V1 "$wav" -t ogg -C "$3" "$ogg.part" && mv "$ogg.part" "$ogg"
}
export -f compress_one

(cd "$in_dir" && find . -name '*.wav' -printf '%P\0' | sort -z) |
  xargs -0 -r -n 1 -P "${CLIP_JOBS:-$(nproc)}" bash -c 'compress_one "$@"' _ \
    "$in_dir" "$out_dir" "$quality"

# Copies whose WAV went away, and pieces of an interrupted run.
(cd "$out_dir" && find . \( -name '*.ogg' -o -name '*.part' \) -printf '%P\n') |
  while IFS= read -r file; do
    [ "${file%.part}" = "$file" ] && [ -f "$in_dir/${file%.ogg}.wav" ] || rm -f "$out_dir/$file"
  done
find "$out_dir" -mindepth 1 -type d -empty -delete
[ ! -f "$in_dir/manifest.tsv" ] || cp -p "$in_dir/manifest.tsv" "$out_dir/manifest.tsv"
