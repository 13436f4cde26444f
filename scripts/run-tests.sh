#!/usr/bin/env bash
# Builds toydeck and runs every test suite, in the release and the sanitizer builds; the suites
# with threads of their own (adverts, sound, network) also under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
echo "== tsan: the threaded parts"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target platform_ads_tests audio_tests platform_net_tests
ctest --preset tsan -j "$jobs" -R "HouseAd|ScriptedAd|Spsc|Mixer|SdlAudio|LinuxReachability|TerminalLog" \
  --no-tests=error
for preset in release asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
