#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash completion of toydeck, fed command lines as bash would: commands, each command's
# options, scene names from a scenes folder, the demo scripts of the data folder, and files after
# the options that name one.
#
#   completion_test.sh TOYDECK COMPLETION.bash
set -euo pipefail
toydeck=$1
# shellcheck source=/dev/null
source "$2"

scenes=$(mktemp -d)
trap 'rm -rf "$scenes"' EXIT
mkdir "$scenes/demo"
printf 'scenes:\n  Menu: menu.yaml\n  Belt: belt.yaml\n  Gun: gun.yaml\n# a comment\nother:\n  NotAScene: x\n' \
  >"$scenes/scenes.yaml"
touch "$scenes/demo/belt.txt" "$scenes/demo/gun.txt"

failed=0
# expect "WORDS OF THE LINE" "EXPECTED COMPLETIONS, sorted, space separated"
expect() {
  read -r -a COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_WORDS[0]=$toydeck
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  set +e  # as in an interactive shell
  _toydeck
  set -e
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort -u | tr '\n' ' ')
  got=${got% }
  if [[ $got != "$2" ]]; then
    echo "completing '$1': got '$got', expected '$2'" >&2
    failed=1
  fi
}

expect "toydeck ch" "check"
expect "toydeck --sc" "--scenes"
expect "toydeck run --su" "--summary"
expect "toydeck timeline --o" "--output"
expect "toydeck --scenes $scenes run --scene " "Belt Gun Menu"
expect "toydeck --scenes $scenes check G" "Gun"
expect "toydeck --scenes $scenes run demo/" "demo/belt.txt demo/gun.txt"
expect "toydeck --scenes $scenes preview " "Belt Gun Menu"
# Options that name a file to write complete files (here, in the scenes folder), never commands.
for option in --record --trace; do
  expect "toydeck $option $scenes/sc" "$scenes/scenes.yaml"
done
for option in --trace --wav --captions; do
  expect "toydeck run demo/gun.txt $option $scenes/de" "$scenes/demo"
done
expect "toydeck preview Belt -o $scenes/sc" "$scenes/scenes.yaml"
exit $failed
