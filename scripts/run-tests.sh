#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds toydeck and runs every test suite, in the release and the sanitizer builds; the suites
# with threads of their own (labelled `threaded` in tests/: adverts, sound, network) also under
# ThreadSanitizer; checks the release build's layering (scripts/check-layering.sh); then the
# Debian package, checked and run from a throwaway root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
echo "== tsan: the threaded parts"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target threaded_tests
ctest --preset tsan -j "$jobs" -L threaded --no-tests=error
for preset in release asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # What may not include or link SDL and YAML does not.
  if [[ $preset == release ]]; then bash scripts/check-layering.sh build/release; fi
  ctest --preset "$preset" -j "$jobs"
done
echo "== the Debian package, unpacked and run away from the source tree"
bash scripts/check-package.sh build/release
