# SPDX-License-Identifier: MIT
# Sourced by the build and CI scripts: `phase NAME COMMAND…` runs the command under a heading and
# notes how long it took; `phase_summary` prints every phase's time, the slowest first.
phase_times=()
phase() {
  local name=$1 start status=0
  shift
  echo "== $name"
  start=$(date +%s)
  "$@" || status=$?
  local took=$(($(date +%s) - start))
  phase_times+=("$(printf '%5d s  %s' "$took" "$name")")
  echo "== $name: ${took} s$([ $status -eq 0 ] || echo ", failed ($status)")"
  return $status
}
phase_summary() {
  echo "== time by phase"
  printf '%s\n' "${phase_times[@]}" | sort -rn
}
