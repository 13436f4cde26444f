#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the sound clips of a clip manifest (written by toydeck_clipgen; format in docs/clips.md):
#
#   make-clips.sh OUT_DIR MANIFEST
#
# Each clip that is missing, or older than the manifest or this script, is made anew, several at
# a time (CLIP_JOBS, default: the number of processors). Every field of a manifest line reaches Festival,
# espeak-ng or sox as one word of its own, never through a shell: a text goes to Festival as a
# Scheme string (only \ and " escaped) and to espeak-ng after "--"; a chain is split into words
# at spaces only. The clips come out the same byte for byte on every run (sox -R: fixed seeds;
# -D: no dither), and each appears in one step (written beside its place, then renamed), so an
# interrupted run leaves no half-made clip behind.
#
# Festival speaks all its lines first, in about a batch per job: starting Festival costs four
# times as much as speaking a line. A Festival line's tuning (pitch, range, vocal tract) is made
# into a tuned copy of the voice's model by CLIP_TUNEVOICE (toydeck_tunevoice), its rate given to
# Festival. Every clip but a loop then gets 5 ms of fade at both ends (it starts
# and ends at silence), and with CLIP_LOUDNESS set to the toydeck_loudness program, every clip
# long enough to measure is brought to an EBU R128 loudness of $CLIP_LUFS (default -20 LUFS),
# less where that would take a sample past -1 dBFS, and every spoken clip starts where its speech
# does (the engines lead with a breath of near-silence).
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
      if [ ${#field[@]} -ne 7 ]; then
        echo "make-clips: a festival line has voice, text, chain, character and tuning" >&2
        return 1
      fi
      IFS=' ' read -r -a chain <<<"${field[4]}"
      local spoken=$festival_folder/${field[0]//\//_}
      [ -s "$spoken" ] || { echo "make-clips: Festival did not speak ${field[0]}" >&2; return 1; }
      sox -R -D -V1 "$spoken" "${sox_output[@]}" rate 48000 "${chain[@]}" "${edges[@]}"
      ;;
    espeak-ng)
      if [ ${#field[@]} -ne 8 ]; then
        echo "make-clips: an espeak-ng line has voice, pitch, speed, text, chain and character" >&2
        return 1
      fi
      IFS=' ' read -r -a chain <<<"${field[6]}"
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

# Brings the clip at $1 to the loudness (see the top), in place; a spoken clip ($2: its kind) also
# starts where its speech does (within 40 dB of its peak, less 5 ms that fade in).
even_loudness() {
  [ -n "${CLIP_LOUDNESS:-}" ] || return 0
  local clip=$1 kind=$2 measured gain start evened
  local -a onset=() effects=()
  case $kind in festival | espeak-ng) onset=(-40) ;; esac
  measured=$(sox -V1 "$clip" -t f32 -c 1 -r 48000 - |
    "$CLIP_LOUDNESS" "${CLIP_LUFS:--20}" -1 "${onset[@]}") || return 1
  read -r gain start <<<"$measured"
  if [ -n "${start:-}" ] && [ "$start" != 0.000000 ]; then
    effects+=(trim "$start" fade h 0.005)
  fi
  [ "$gain" = none ] || effects+=(gain "$gain")
  [ ${#effects[@]} -gt 0 ] || return 0
  evened=$(mktemp "${clip%/*}/.clip.XXXXXX") &&
    sox -R -D -V1 "$clip" -t wav -e signed-integer -b 16 "$evened" "${effects[@]}" &&
    mv -f -- "$evened" "$clip"
}

# Speaks every Festival line of the manifest lines on standard input into $festival_folder,
# each as its clip path with "/" made "_", in about $jobs batches at once. Festival loads a voice's
# model once, so each batch speaks with one voice and tuning (its "sound"): a sound's lines are
# shared among as many batches as its share of the lines is worth, at least one.
# Festival speaks a line as its own text-to-speech does: each sentence an utterance of its own,
# the waves joined, so that the pause between two sentences is as long as a speaker makes it (one
# utterance of the whole line runs them together, and the recogniser hears a word in the join).
# The text goes through a file beside the clip (in the maker's own folder, so nothing is left
# behind should Festival fail), as Festival's tts does; the whole line is saved as one clip.
festival_say='(define (clip_say text file)
  (let ((tmp (string-append file ".txt")) (fd nil) (whole nil))
    (set! fd (fopen tmp "wb"))
    (format fd "%s" text)
    (fclose fd)
    (set! tts_hooks
          (list utt.synth
                (lambda (utt)
                  (if whole (wave.append whole (utt.wave utt)) (set! whole (utt.wave utt))))))
    (tts_file tmp nil)
    (delete-file tmp)
    (if whole (wave.save whole file (quote riff)))))'

speak_with_festival() {
  local -a field sounds=() lines=()
  local -A sound_lines=()  # how many lines each sound has
  local line sound
  while IFS= read -r line; do
    split_fields "$line"
    [ "${field[1]:-}" = festival ] && [ ${#field[@]} -eq 7 ] || continue
    valid_path "${field[0]}" || continue  # refused, with the reason, when the clip is made
    # A voice name and the tuning are spoken to Festival, so they must be plain words and numbers.
    [[ ${field[2]} =~ ^[A-Za-z0-9_]+$ ]] || continue
    valid_tuning "${field[6]}" || continue
    sound="${field[2]} ${field[6]}"
    [ -n "${sound_lines[$sound]:-}" ] || sounds+=("$sound")
    sound_lines[$sound]=$((${sound_lines[$sound]:-0} + 1))
    lines+=("$line")
  done
  local count=${#lines[@]}
  [ "$count" -gt 0 ] || return 0
  echo "clips: Festival speaks $count lines in ${#sounds[@]} voices"

  local -A first_batch=() batches=() turn=()
  local next=0 index=0 voice tuning model rate
  for sound in "${sounds[@]}"; do
    voice=${sound%% *} tuning=${sound#* }
    first_batch[$sound]=$next
    batches[$sound]=$(((sound_lines[$sound] * jobs + count - 1) / count))
    turn[$sound]=0
    # The model, tuned where the tuning changes it; Festival's own where it does not. A voice
    # that cannot be tuned speaks nothing, so that its clips fail, each with its own message.
    model=
    if [[ " $tuning " != *" pitch=0 range=1 "* ]] || [[ $tuning == *alpha=* ]]; then
      local stock
      stock=$(find "${FESTIVAL_VOICES:-/usr/share/festival/voices}" \
        -path "*/$voice/hts/$voice.htsvoice" -print -quit)
      model=$festival_folder/voice.$index.htsvoice
      if [ -z "$stock" ] || [ -z "${CLIP_TUNEVOICE:-}" ] ||
        ! "$CLIP_TUNEVOICE" "$stock" "$model" "$tuning"; then
        echo "make-clips: cannot tune Festival voice $voice as \"$tuning\" (HTS model:" \
          "${stock:-none found}; CLIP_TUNEVOICE: ${CLIP_TUNEVOICE:-unset})" >&2
        next=$((next + batches[$sound]))
        continue
      fi
    fi
    rate=$(sed -n 's/.*rate=\([0-9.]*\).*/\1/p' <<<"$tuning")
    local b
    for ((b = next; b < next + batches[$sound]; b++)); do
      {
        echo "(voice_$voice)"
        echo "$festival_say"
        if [ -n "$model" ]; then
          printf '(set! hts_engine_params (list (list "-m" "%s") (list "-r" %s)))\n' \
            "$(scheme_text "$model")" "${rate:-1}"
        elif [ "${rate:-1}" != 1 ]; then  # an HTS voice's own model, at another rate
          printf '(set! hts_engine_params (append hts_engine_params (list (list "-r" %s))))\n' \
            "$rate"
        fi
      } >"$festival_folder/batch.$b.scm"
    done
    next=$((next + batches[$sound]))
    index=$((index + 1))
  done
  for line in "${lines[@]}"; do
    split_fields "$line"
    sound="${field[2]} ${field[6]}"
    [ -n "${first_batch[$sound]:-}" ] || continue
    local batch=$festival_folder/batch.$((first_batch[$sound] + turn[$sound] % batches[$sound])).scm
    [ -e "$batch" ] || continue
    turn[$sound]=$((turn[$sound] + 1))
    printf '(clip_say "%s" "%s")\n' \
      "$(scheme_text "${field[3]}")" "$(scheme_text "$festival_folder/${field[0]//\//_}")" >>"$batch"
  done
  # A line Festival cannot speak fails its own clip below.
  find "$festival_folder" -name 'batch.*.scm' -print0 |
    xargs -0 -n 1 -P "$jobs" festival -b >/dev/null 2>&1 || true
}

# The tab-separated fields of the manifest line $1, into the caller's array `field` (an empty
# field, such as an empty chain, stays a field).
split_fields() {
  field=()
  [ -z "$1" ] || readarray -t -d $'\t' field < <(printf '%s' "$1")
}

# True for tuning words as the generator writes them: "pitch=-7 range=1.2 rate=1.1 alpha=0.5".
valid_tuning() {
  local number='[0-9]+(\.[0-9]+)?'
  [[ $1 =~ ^pitch=-?$number\ range=$number\ rate=$number(\ alpha=$number)?$ ]]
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
  split_fields "$line"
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
  if run_recipe "$speech" "$temporary" "${field[@]}" && even_loudness "$temporary" "${field[1]:-}"; then
    rm -f -- "$speech"
    # mktemp makes the file private; a clip is as readable as any other build output.
    chmod 644 -- "$temporary" && mv -f -- "$temporary" "$target" && echo "$path"
  else
    rm -f -- "$speech" "$temporary"
    echo "make-clips: $path could not be made" >&2
    return 1
  fi
}
export -f run_recipe make_clip even_loudness valid_path valid_tuning split_fields

total=0
todo=()
while IFS= read -r line || [ -n "$line" ]; do
  [ -n "$line" ] || continue
  total=$((total + 1))
  target=$out_dir/${line%%$'\t'*}
  if [ ! -e "$target" ] || [ "$target" -ot "$manifest" ] || [ "$target" -ot "$0" ]; then
    todo+=("$line")
  fi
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
