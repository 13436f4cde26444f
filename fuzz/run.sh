#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang (engine instrumented, AddressSanitizer on) and runs each for
# SECONDS (default 60) from its seeds. Exits non-zero when one finds a crash, a leak, an input
# slower than its timeout or one that takes more memory than its limit; the input is kept as
# crash-*/leak-*/timeout-*/oom-* in the target's folder under the build folder.
#
#   fuzz/run.sh [SECONDS] [TARGET...]   targets: scene_file plan_file clip script trace creatives
#                                       (default all)
#   build folder: $TOYDECK_FUZZ_BUILD (default /tmp/toydeck-fuzz)
set -euo pipefail

seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene_file plan_file clip script trace creatives)
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${TOYDECK_FUZZ_BUILD:-/tmp/toydeck-fuzz}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTOYDECK_FUZZ=ON >/dev/null
ninja -C "$build" "${targets[@]/%/_fuzz}"

# The seeds of each target: small files kept here and the real content of the project. Every
# input must end within 10 s and 512 MB of allocations (1.5 GB resident with AddressSanitizer's
# own), far beyond what a real file takes.
seeds() {
  case "$1" in
    scene_file) echo "$here/corpus $root/scenes" ;;
    clip) echo "$here/clip_corpus $root/tests/scene_file/data/sounds" ;;
    script) echo "$here/script_corpus $root/scenes/demo $root/tests/e2e/cases" ;;
    trace) echo "$here/trace_corpus" ;;
    plan_file) echo "$here/plan_corpus" ;;
    creatives) echo "$here/creatives_corpus $root/scenes/ads" ;;
  esac
}
options() {
  case "$1" in
    scene_file) echo "-dict=$here/scene.dict -rss_limit_mb=1536 -malloc_limit_mb=512" ;;
    clip) echo "-max_len=65536 -rss_limit_mb=1536 -malloc_limit_mb=512" ;;
    *) echo "-rss_limit_mb=1536 -malloc_limit_mb=512" ;;
  esac
}

export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
for target in "${targets[@]}"; do
  # New inputs go to a working corpus in the build folder; the seeds stay as they are.
  work="$build/$target"
  mkdir -p "$work/corpus"
  echo "== fuzzing $target for $seconds s"
  # shellcheck disable=SC2046
  "$build/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    $(options "$target") -artifact_prefix="$work/" \
    "$work/corpus" $(seeds "$target") 2>&1 | tail -n 15
  [ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
done
