#!/usr/bin/env bash
# Makes the sound clips of a clip manifest (written by toydeck_clipgen; format in docs/clips.md):
#
#   make-clips.sh OUT_DIR MANIFEST
#
# Each clip that is missing, or older than the manifest, is made anew, several at a time
# (CLIP_JOBS, default: the number of processors). Every field of a manifest line reaches espeak-ng
# or sox as one argument word of its own, never through a shell: a text is passed after "--", a
# chain is split into words at spaces only. The clips come out the same byte for byte on every
# run (sox -R: fixed seeds; -D: no dither), and each appears in one step (written beside its
# place, then renamed), so an interrupted run leaves no half-made clip behind.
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
  case ${field[1]} in
    speak)
      if [ ${#field[@]} -lt 6 ] || [ ${#field[@]} -gt 7 ]; then
        echo "make-clips: a speak line has voice, pitch, speed, text and chain" >&2
        return 1
      fi
      IFS=' ' read -r -a chain <<<"${field[6]:-}"
      espeak-ng -w "$speech" -v "${field[2]}" -p "${field[3]}" -s "${field[4]}" -- "${field[5]}" &&
        sox -R -D -V1 "$speech" "${sox_output[@]}" rate 48000 "${chain[@]}"
      ;;
    sox)
      if [ ${#field[@]} -ne 3 ]; then
        echo "make-clips: a sox line has one chain" >&2
        return 1
      fi
      IFS=' ' read -r -a chain <<<"${field[2]}"
      sox -R -D -V1 -n -r 48000 "${sox_output[@]}" "${chain[@]}"
      ;;
    *)
      echo "make-clips: unknown kind '${field[1]}'" >&2
      return 1
      ;;
  esac
}

# Makes one clip from one manifest line and prints its path.
make_clip() {
  local out_dir=$1 line=$2
  local -a field
  IFS=$'\t' read -r -a field <<<"$line"
  local path=${field[0]:-}
  # Paths come from the generator ("belt/T01.01_Sound.wav"); anything else is refused.
  if ! [[ $path =~ ^[a-z]+/[A-Za-z0-9._]+\.wav$ ]] || [[ $path == *..* ]]; then
    echo "make-clips: refusing clip path '$path'" >&2
    return 1
  fi
  local target=$out_dir/$path temporary speech
  mkdir -p -- "${target%/*}" &&
    temporary=$(mktemp "${target%/*}/.clip.XXXXXX") &&
    speech=$(mktemp "${target%/*}/.speech.XXXXXX") || return 1
  if run_recipe "$speech" "$temporary" "${field[@]}"; then
    rm -f -- "$speech"
    # mktemp makes the file private; a clip is as readable as any other build output.
    chmod 644 -- "$temporary" && mv -f -- "$temporary" "$target" && echo "$path"
  else
    rm -f -- "$speech" "$temporary"
    echo "make-clips: $path could not be made" >&2
    return 1
  fi
}
export -f run_recipe make_clip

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
jobs=${CLIP_JOBS:-$(nproc 2>/dev/null || echo 2)}
count=${#todo[@]}
done_count=0
started=$SECONDS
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
