#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang (engine instrumented, AddressSanitizer on) and runs each for
# SECONDS (default 60) from its seeds. Exits non-zero when one finds a crash, a leak, an input
# slower than its timeout or one that takes more memory than its limit; the input is kept as
# crash-*/leak-*/timeout-*/oom-* in the target's folder under the build folder.
#
#   fuzz/run.sh [SECONDS] [TARGET[:SECONDS]...]   targets: scene_file plan_file clip script trace
#                                                 creatives settings session (default all); a target's own
#                                                 SECONDS, if given, is its time
#   build folder: $TOYDECK_FUZZ_BUILD (default /tmp/toydeck-fuzz)
set -euo pipefail

seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene_file plan_file clip script trace creatives settings session)
declare -A time_of=()
for i in "${!targets[@]}"; do
  entry=${targets[$i]}
  targets[$i]=${entry%%:*}
  time_of[${entry%%:*}]=$([[ $entry == *:* ]] && echo "${entry#*:}" || echo "$seconds")
done
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${TOYDECK_FUZZ_BUILD:-/tmp/toydeck-fuzz}"

# -O1 with line tables: quicker to build than -O2 -g, and a finding still names file and line.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  -DCMAKE_CXX_COMPILER=clang++ -DTOYDECK_FUZZ=ON >/dev/null
ninja -C "$build" "${targets[@]/%/_fuzz}" >/dev/null || ninja -C "$build" "${targets[@]/%/_fuzz}"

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
    settings) echo "$here/settings_corpus" ;;
    session) echo "$here/session_corpus" ;;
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
fuzz() {
  local target=$1
  # New inputs go to a working corpus in the build folder; the seeds stay as they are.
  local work="$build/$target"
  mkdir -p "$work/corpus"
  # shellcheck disable=SC2046
  "$build/${target}_fuzz" -max_total_time="${time_of[$target]}" -timeout=10 -print_final_stats=1 \
    $(options "$target") -artifact_prefix="$work/" \
    "$work/corpus" $(seeds "$target") >"$work/log" 2>&1
}
# The targets run $TOYDECK_FUZZ_JOBS at a time (default: as many as there are processors); each
# one's report is printed as it ends.
jobs="${TOYDECK_FUZZ_JOBS:-$(nproc)}"
failed=0
declare -A running=()  # pid -> target
finish_one() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  local target=${running[$pid]}
  unset "running[$pid]"
  echo "== fuzzed $target for ${time_of[$target]} s$([ "$status" -eq 0 ] || echo ": FOUND SOMETHING (exit $status)")"
  tail -n 15 "$build/$target/log"
  [ "$status" -eq 0 ] || failed=1
}
for target in "${targets[@]}"; do
  [ ${#running[@]} -lt "$jobs" ] || finish_one
  fuzz "$target" &
  running[$!]=$target
done
while [ ${#running[@]} -gt 0 ]; do finish_one; done
exit $failed
