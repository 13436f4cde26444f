#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser build's figures, as medians: the folder's size and gzipped size, page load to first
# frame in headless Chromium (a cold cache, then the offline cache), a belt frame's time in the
# page and the renderer's idle CPU over 20 s with the menu on screen. Needs build/web.
#
#   bash scripts/web-bench.sh [--runs 5] [--idle 20]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec /usr/bin/python3 "$here/web_driver.py" bench "$@"
