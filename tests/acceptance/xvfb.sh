# SPDX-License-Identifier: MIT
# Sourced by the window tests: the tools they need, and a display of the test's own.
#
#   needs_tools TOOL...    skips the test (exit code 77) when one of the tools is missing
#   start_xvfb SIZE LOG    an Xvfb screen of SIZE (600x1000) on a display number Xvfb picks
#                          itself (-displayfd: a free one, never another server's), DISPLAY set
#                          to it once Xvfb accepts clients; it and the app in $app_pid stop on exit
needs_tools() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
  done
}

start_xvfb() {
  local ready number
  ready=$(mktemp -u)
  mkfifo "$ready"
  # Xvfb writes its display number to fd 3 when it is ready for clients: however long a busy
  # machine makes that, the read below waits for it, and ends at once if Xvfb dies instead.
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$ready" >"$2" 2>&1 &
  xvfb=$!
  app_pid=
  trap 'kill $app_pid $xvfb 2>/dev/null || true' EXIT
  if ! read -r number <"$ready"; then
    rm -f "$ready"
    echo "Xvfb did not start:" >&2
    cat "$2" >&2
    exit 1
  fi
  rm -f "$ready"
  export DISPLAY=":$number"
}
