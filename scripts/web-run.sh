#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a script in the browser build, headless, and writes its trace: the page's counterpart of
# `toydeck run SCRIPT --trace OUT.jsonl`. Serves build/web on 127.0.0.1 (a free port) and drives
# Debian's chromium through the DevTools protocol (scripts/web_driver.py).
#
#   scripts/web-run.sh SCRIPT OUT.jsonl [--fps N] [--scene NAME] [--stdout F] [--stderr F]
# Exits as `toydeck run` would: 0 done, 1 a scene failed to load, 2 a bad script.
set -euo pipefail
[ $# -ge 2 ] || { sed -n '3,8p' "$0" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
# Debian's own python3, which has python3-websocket, not another one earlier on PATH.
exec /usr/bin/python3 "$here/web_driver.py" run "$@"
