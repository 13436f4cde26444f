#!/usr/bin/env bash
# Builds the scene file fuzzer with clang (engine instrumented, AddressSanitizer on) and runs it
# for SECONDS (default 60) from the seed corpus. Exits non-zero when it finds a crash, a leak or
# an input slower than 10 s; the input is kept as crash-*/leak-*/timeout-* in the build folder.
#
#   fuzz/run.sh [SECONDS]      build folder: $TOYDECK_FUZZ_BUILD (default /tmp/toydeck-fuzz)
set -euo pipefail

seconds="${1:-60}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${TOYDECK_FUZZ_BUILD:-/tmp/toydeck-fuzz}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTOYDECK_FUZZ=ON >/dev/null
ninja -C "$build" scene_file_fuzz

# New inputs go to a working corpus in the build folder; the seeds (fuzz/corpus and the real
# scenes) stay as they are.
mkdir -p "$build/corpus"
"$build/scene_file_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -dict="$here/scene.dict" -artifact_prefix="$build/" \
  "$build/corpus" "$here/corpus" "$here/../scenes"
