#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the window writes on the terminal when started on a machine with no sound card: its own
# one line about the sound, the connectivity line once (not once a frame), and none of the sound
# library's own complaints.
#
#   quiet_terminal.sh TOYDECK OUT_DIR
set -euo pipefail
app=$1 out=$2
source "$(dirname "$0")/xvfb.sh"
needs_tools Xvfb
[ -e /dev/snd ] && ls /dev/snd/pcm* >/dev/null 2>&1 && { echo "skipped: this machine has sound"; exit 77; }
rm -rf "$out" && mkdir -p "$out"
export XDG_CONFIG_HOME=$out/config XDG_CACHE_HOME=$out/cache

source "$(dirname "$0")/trace_wait.sh"
start_xvfb 600x1000 "$out/xvfb.log"
SDL_AUDIODRIVER=alsa "$app" --trace "$out/trace.jsonl" >"$out/terminal.txt" 2>&1 &
app_pid=$!
# Two seconds of frames in the trace (its connectivity line is logged every frame), however long
# the machine takes to get there.
frames() { grep -c '"ev":"log"' "$out/trace.jsonl" 2>/dev/null || true; }
wait_trace "$out/trace.jsonl" 120 '"ev":"log"' || true
[ "$(frames)" -ge 120 ] || { echo "the window ran no frames"; cat "$out/terminal.txt"; exit 1; }
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

cat "$out/terminal.txt"
status=0
if grep -q '^ALSA lib' "$out/terminal.txt"; then echo "the sound library's own lines reached the terminal"; status=1; fi
grep -q '^audio: no sound' "$out/terminal.txt" || { echo "no word that there is no sound"; status=1; }
lines=$(grep -c 'internet connection!' "$out/terminal.txt" || true)
[ "$lines" -eq 1 ] || { echo "the connectivity line came $lines times, not once"; status=1; }
exit $status
