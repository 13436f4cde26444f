#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every command that `toydeck --help` lists has a section of the manual page, and every option of
# `toydeck --help` and `toydeck COMMAND --help` is described there, in the right section.
#
#   help_is_documented.sh TOYDECK MANPAGE.1
set -euo pipefail
toydeck=$1
page=$2

# The page with roff's "\-" as plain "-".
text=$(sed 's/\\-/-/g' "$page")

# The lines of one section: from the line matching $1 to the next .SH or .SS.
section() {
  awk -v start="$1" '$0 ~ start { on = 1; next } on && /^\.S[HS]/ { exit } on' <<<"$text"
}

# The option words of a help text ("  -o,--output TEXT" gives -o and --output), and its commands.
options() { sed -n 's/^  \(-[^ ]*\).*/\1/p' | tr ',' '\n'; }
commands() { awk '/^[A-Za-z]+:/ { on = ($0 ~ /^Subcommands:/); next } on && /^  [a-z]/ { print $1 }'; }

missing=0
check() {  # check WHERE SECTION-TEXT OPTION...
  local where=$1 body=$2 option
  shift 2
  for option in "$@"; do
    if ! grep -qE -- "(^|[^-[:alnum:]])${option}([^-[:alnum:]]|$)" <<<"$body"; then
      echo "$page: $where: $option is not described" >&2
      missing=1
    fi
  done
}

mapfile -t top < <("$toydeck" --help | options)
check "OPTIONS" "$(section '^\.SH OPTIONS')" "${top[@]}"
mapfile -t subcommands < <("$toydeck" --help | commands)
[ ${#subcommands[@]} -gt 0 ] || { echo "no commands found in toydeck --help" >&2; exit 1; }
for command in "${subcommands[@]}"; do
  body=$(section "^\\.SS \"${command}( |\")")
  if [ -z "$body" ]; then
    echo "$page: COMMANDS: no section .SS \"$command ...\"" >&2
    missing=1
    continue
  fi
  mapfile -t own < <("$toydeck" "$command" --help | options | grep -vxE -- '-h|--help')
  [ ${#own[@]} -eq 0 ] || check "COMMANDS $command" "$body" "${own[@]}"
done
exit $missing
