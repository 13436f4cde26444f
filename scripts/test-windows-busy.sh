#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the window tests (ctest's desktop_* under Xvfb) once with every core of the machine busy,
# to show that they wait for the app by what its trace says and not by the clock: a loaded CI
# runner makes each step slower, never a failure. Needs the release build (cmake --preset
# release, then the build) and stress-ng (scripts/install-deps.sh).
#
#   scripts/test-windows-busy.sh [CTEST_ARGS...]
#
# The load ends with the tests, however they end. TOYDECK_BUSY_SECONDS caps it (900 s).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v stress-ng >/dev/null || { echo "stress-ng is missing: run scripts/install-deps.sh"; exit 1; }
[ -d build/release ] || { echo "no release build: cmake --preset release, then build it"; exit 1; }

stress-ng --cpu 0 --timeout "${TOYDECK_BUSY_SECONDS:-900}s" --quiet &
load=$!
trap 'kill "$load" 2>/dev/null || true; wait "$load" 2>/dev/null || true' EXIT
sleep 1  # stress-ng's workers start
echo "every core busy: $(nproc) stress-ng workers"
status=0
ctest --preset release -R '^desktop_' --output-on-failure "$@" || status=$?
exit $status
