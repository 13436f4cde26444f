#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds toydeck, installs it for you (scripts/install-user.sh: ~/.local/opt/toydeck, with the
# command ~/.local/bin/toydeck) and starts it. Without a display it runs the belt demo headless
# instead: a summary of what happened on the terminal, and the sound and a timeline written to
# out/.
#
#   run-app.sh [ARGS...]      ARGS go to the app
#   run-app.sh --uninstall    removes what it installed (scripts/install-user.sh --uninstall)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --uninstall ]; then
  exec bash scripts/install-user.sh --uninstall
fi
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target toydeck clips toydeck_install_files
bash scripts/install-user.sh build/release
app=build/release/app/toydeck

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$app" "$@"
fi
echo "No display: running the belt demo headless."
mkdir -p out
"$app" run scenes/demo/belt.txt --trace out/belt.jsonl --wav out/belt.wav --summary
"$app" timeline out/belt.jsonl -o out/belt.svg
echo "Wrote out/belt.wav (what the belt said), out/belt.jsonl (the trace), out/belt.svg (a timeline)."
