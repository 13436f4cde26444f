# SPDX-License-Identifier: MIT
# Sourced by the window tests: waiting for the app by what its trace says, never by the clock.
# The window writes its `--trace` file as it goes, so a step has happened once its event is there;
# a busy machine only makes that take longer.
#
#   trace_count FILE TEXT...          the lines of FILE that hold every TEXT (fixed strings)
#   wait_trace FILE N TEXT...         waits until FILE has N such lines; fails, saying what it
#                                     waited for, after $TRACE_DEADLINE s (60) or once the app
#                                     in $app_pid has gone
#   wait_frames FILE N                waits for N more frames of the window (each frame logs its
#                                     connectivity line): "until the app has drawn what came"
trace_count() {
  local file=$1 lines
  shift
  lines=$(cat "$file" 2>/dev/null || true)
  for text; do lines=$(grep -F -- "$text" <<<"$lines" || true); done
  if [ -z "$lines" ]; then echo 0; else wc -l <<<"$lines"; fi
}

wait_trace() {
  local file=$1 want=$2 deadline=$((SECONDS + ${TRACE_DEADLINE:-60}))
  shift 2
  while [ "$(trace_count "$file" "$@")" -lt "$want" ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "waited ${TRACE_DEADLINE:-60} s for $want trace lines with: $* ($(trace_count "$file" "$@") came)" >&2
      return 1
    fi
    if [ -n "${app_pid:-}" ] && ! kill -0 "$app_pid" 2>/dev/null; then
      echo "the app ended before the trace had $want lines with: $*" >&2
      return 1
    fi
    sleep 0.05
  done
}

wait_frames() {
  wait_trace "$1" $(($(trace_count "$1" '"ev":"log"') + $2)) '"ev":"log"'
}
