#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the C++ files' format (scripts/check-format.sh); builds toydeck and runs every test
# suite, in the release and the sanitizer builds; the suites with threads of their own (labelled
# `threaded` in tests/: adverts, sound, network) also under ThreadSanitizer; checks the release
# build's layering (scripts/check-layering.sh); then the Debian packages, checked and run in a
# throwaway Debian root, and built twice to compare when the files that decide their build
# changed.
#
# Each phase prints how long it took. With ccache installed every compile goes through it
# (CCACHE_DIR, default ~/.cache/ccache): a second run of an unchanged tree compiles nothing.
# TOYDECK_BENCH=OFF leaves the benchmarks out of the release build (CI does).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phase.sh
phase "install what the build needs" bash scripts/install-deps.sh
phase "the C++ files' format" bash scripts/check-format.sh

jobs=$(nproc)
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
  # Hits across clones in other folders: paths below the tree are hashed relative to it.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
bench="${TOYDECK_BENCH:-ON}"

build_and_test() {  # PRESET [what to build] [ctest options…]
  local preset=$1 target=$2 options=()
  shift 2
  [ "$preset" != release ] || options=(-DTOYDECK_BENCH="$bench")
  phase "$preset: configure" cmake --preset "$preset" "${options[@]}" >/dev/null
  phase "$preset: build" cmake --build --preset "$preset" -j "$jobs" ${target:+--target "$target"}
  phase "$preset: test" ctest --preset "$preset" -j "$jobs" --no-tests=error "$@"
}
build_and_test tsan threaded_tests -L threaded
build_and_test release ""
# What may not include or link SDL and YAML does not.
phase "release: layering" bash scripts/check-layering.sh build/release
build_and_test asan ""
phase "the Debian packages: built, checked, installed and purged in a throwaway root" \
  bash scripts/check-package.sh
phase "the Debian packages build the same twice (when the build's files changed)" \
  bash scripts/check-reproducible.sh --if-changed
phase_summary
