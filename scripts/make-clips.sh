#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the sound clips of a clip manifest (written by toydeck_clipgen; format in docs/clips.md):
#
#   make-clips.sh OUT_DIR MANIFEST
#
# Each clip that is missing, or older than the manifest, is made anew, several at a time
# (CLIP_JOBS, default: the number of processors). Every field of a manifest line reaches Festival,
# espeak-ng or sox as one word of its own, never through a shell: a text goes to Festival as a
# Scheme string (only \ and " escaped) and to espeak-ng after "--"; a chain is split into words
# at spaces only. The clips come out the same byte for byte on every run (sox -R: fixed seeds;
# -D: no dither), and each appears in one step (written beside its place, then renamed), so an
# interrupted run leaves no half-made clip behind.
#
# Festival speaks all its lines first, a batch per job: starting Festival costs four times as
# much as speaking a line. Every clip but a loop then gets 5 ms of fade at both ends (it starts
# and ends at silence), and with CLIP_LOUDNESS set to the toydeck_loudness program, every clip
# long enough to measure is brought to an EBU R128 loudness of $CLIP_LUFS (default -20 LUFS),
# less where that would take a sample past -1 dBFS.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: make-clips.sh OUT_DIR MANIFEST" >&2
  exit 2
fi
out_dir=$1
manifest=$2
[ -r "$manifest" ] || { echo "make-clips: cannot read $manifest" >&2; exit 1; }

# Runs the tools for one manifest line's fields, writing the clip to $2 (speech goes through $1).
run_recipe() {
  local speech=$1 output=$2
  shift 2
  local -a field=("$@") chain
  local -a sox_output=(-t wav -e signed-integer -b 16 -c 1 "$output")
  local -a edges=(fade h 0.005 reverse fade h 0.005 reverse)  # the length may be unknown here
  case ${field[1]} in
    festival)
      if [ ${#field[@]} -lt 4 ] || [ ${#field[@]} -gt 5 ]; then
        echo "make-clips: a festival line has voice, text and chain" >&2
        return 1
      fi
      IFS=' ' read -r -a chain <<<"${field[4]:-}"
      local spoken=$festival_folder/${field[0]//\//_}
      [ -s "$spoken" ] || { echo "make-clips: Festival did not speak ${field[0]}" >&2; return 1; }
      sox -R -D -V1 "$spoken" "${sox_output[@]}" rate 48000 "${chain[@]}" "${edges[@]}"
      ;;
    espeak-ng)
      if [ ${#field[@]} -lt 6 ] || [ ${#field[@]} -gt 7 ]; then
        echo "make-clips: an espeak-ng line has voice, pitch, speed, text and chain" >&2
        return 1
      fi
      IFS=' ' read -r -a chain <<<"${field[6]:-}"
      espeak-ng -w "$speech" -v "${field[2]}" -p "${field[3]}" -s "${field[4]}" -- "${field[5]}" &&
        sox -R -D -V1 "$speech" "${sox_output[@]}" rate 48000 "${chain[@]}" "${edges[@]}"
      ;;
    sox | loop)
      if [ ${#field[@]} -ne 3 ]; then
        echo "make-clips: a ${field[1]} line has one chain" >&2
        return 1
      fi
      IFS=' ' read -r -a chain <<<"${field[2]}"
      [ "${field[1]}" = loop ] && edges=()
      sox -R -D -V1 -n -r 48000 "${sox_output[@]}" "${chain[@]}" "${edges[@]}"
      ;;
    *)
      echo "make-clips: unknown kind '${field[1]}'" >&2
      return 1
      ;;
  esac
}

# Brings the clip at $1 to the loudness (see the top), in place.
even_loudness() {
  [ -n "${CLIP_LOUDNESS:-}" ] || return 0
  local clip=$1 gain evened
  gain=$(sox -V1 "$clip" -t f32 -c 1 -r 48000 - | "$CLIP_LOUDNESS" "${CLIP_LUFS:--20}" -1) || return 1
  [ "$gain" != none ] || return 0
  evened=$(mktemp "${clip%/*}/.clip.XXXXXX") &&
    sox -R -D -V1 "$clip" -t wav -e signed-integer -b 16 "$evened" gain "$gain" &&
    mv -f -- "$evened" "$clip"
}

# Speaks every Festival line of the manifest lines on standard input into $festival_folder,
# each as its clip path with "/" made "_", in $jobs batches at once.
speak_with_festival() {
  local -a field
  local count=0 line batch
  local -A voice_of  # the voice each batch speaks with so far
  while IFS= read -r line; do
    IFS=$'\t' read -r -a field <<<"$line"
    [ "${field[1]:-}" = festival ] || continue
    valid_path "${field[0]}" || continue  # refused, with the reason, when the clip is made
    [[ ${field[2]:-} =~ ^[A-Za-z0-9_]+$ ]] || continue
    batch=$festival_folder/batch.$((count % jobs)).scm
    # A voice is chosen again only where it changes: choosing one costs as much as a line.
    if [ "${voice_of[$batch]:-}" != "${field[2]}" ]; then
      echo "(voice_${field[2]})" >>"$batch"
      voice_of[$batch]=${field[2]}
    fi
    printf '(utt.save.wave (utt.synth (Utterance Text "%s")) "%s" (quote riff))\n' \
      "$(scheme_text "${field[3]}")" "$(scheme_text "$festival_folder/${field[0]//\//_}")" >>"$batch"
    count=$((count + 1))
  done
  [ "$count" -gt 0 ] || return 0
  echo "clips: Festival speaks $count lines"
  # A line Festival cannot speak fails its own clip below.
  find "$festival_folder" -name 'batch.*.scm' -print0 |
    xargs -0 -n 1 -P "$jobs" festival -b >/dev/null 2>&1 || true
}

# $1 made fit to stand inside a Scheme string: only \ and " need escaping (a text holds no line
# breaks).
scheme_text() {
  local text=${1//\\/\\\\}
  printf '%s' "${text//\"/\\\"}"
}

valid_path() {
  [[ $1 =~ ^[a-z]+/[A-Za-z0-9._]+\.wav$ ]] && [[ $1 != *..* ]]
}

# Makes one clip from one manifest line and prints its path.
make_clip() {
  local out_dir=$1 line=$2
  local -a field
  IFS=$'\t' read -r -a field <<<"$line"
  local path=${field[0]:-}
  # Paths come from the generator ("belt/T01.01_Sound.wav"); anything else is refused.
  if ! valid_path "$path"; then
    echo "make-clips: refusing clip path '$path'" >&2
    return 1
  fi
  local target=$out_dir/$path temporary speech
  mkdir -p -- "${target%/*}" &&
    temporary=$(mktemp "${target%/*}/.clip.XXXXXX") &&
    speech=$(mktemp "${target%/*}/.speech.XXXXXX") || return 1
  if run_recipe "$speech" "$temporary" "${field[@]}" && even_loudness "$temporary"; then
    rm -f -- "$speech"
    # mktemp makes the file private; a clip is as readable as any other build output.
    chmod 644 -- "$temporary" && mv -f -- "$temporary" "$target" && echo "$path"
  else
    rm -f -- "$speech" "$temporary"
    echo "make-clips: $path could not be made" >&2
    return 1
  fi
}
export -f run_recipe make_clip even_loudness valid_path

total=0
todo=()
while IFS= read -r line || [ -n "$line" ]; do
  [ -n "$line" ] || continue
  total=$((total + 1))
  target=$out_dir/${line%%$'\t'*}
  if [ ! -e "$target" ] || [ "$target" -ot "$manifest" ]; then todo+=("$line"); fi
done <"$manifest"

if [ ${#todo[@]} -eq 0 ]; then
  echo "clips: all $total up to date"
  exit 0
fi

mkdir -p "$out_dir"
# Leftovers of an interrupted run.
find "$out_dir" \( -name '.clip.*' -o -name '.speech.*' \) -type f -delete
find "$out_dir" -maxdepth 1 -name '.festival.*' -type d -exec rm -rf -- {} +
jobs=${CLIP_JOBS:-$(nproc 2>/dev/null || echo 2)}
festival_folder=$(mktemp -d "$out_dir/.festival.XXXXXX")
trap 'rm -rf -- "$festival_folder"' EXIT
export festival_folder
started=$SECONDS
printf '%s\n' "${todo[@]}" | speak_with_festival
count=${#todo[@]}
done_count=0
# Each line is one argument of one make_clip call; xargs splits at line breaks only.
if printf '%s\n' "${todo[@]}" |
  xargs -d '\n' -n 1 -P "$jobs" bash -c 'make_clip "$0" "$1"' "$out_dir" |
  while IFS= read -r _; do
    done_count=$((done_count + 1))
    if [ $((done_count % 50)) -eq 0 ] || [ "$done_count" -eq "$count" ]; then
      echo "clips: $done_count/$count"
    fi
  done; then
  echo "clips: made $count of $total in $((SECONDS - started)) s with $jobs jobs"
else
  echo "make-clips: some clips could not be made (see above)" >&2
  exit 1
fi
