#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The per-person install in a home folder of its own: it works from there, and --uninstall takes
# away the tree and every link and menu entry it made, but nothing the person put in their place.
#
#   user_install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$(realpath "$2")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home
unset TOYDECK_PREFIX
fail() { echo "$*" >&2; exit 1; }

bash "$source_dir/scripts/install-user.sh" "$build" >/dev/null
for link in .local/bin/toydeck .local/share/man/man1/toydeck.1.gz \
  .local/share/bash-completion/completions/toydeck; do
  [ -L "$home/$link" ] && [ -e "$home/$link" ] || fail "no working link $link"
done
[ -f "$home/.local/share/applications/org.toydeck.toydeck.desktop" ] || fail "no menu entry"
(cd "$home" && "$home/.local/bin/toydeck" check --strict >/dev/null) || fail "installed check fails"

# The person's own: a clip folder, and a program of theirs where a link was.
mkdir -p "$home/.local/share/toydeck/clips"
rm "$home/.local/share/man/man1/toydeck.1.gz"
echo "mine" >"$home/.local/share/man/man1/toydeck.1.gz"

bash "$source_dir/scripts/run-app.sh" --uninstall >/dev/null
left=$(cd "$home" && find . \( -type f -o -type l \) | sort | tr '\n' ' ')
[ "$left" = "./.local/share/man/man1/toydeck.1.gz " ] || fail "left after --uninstall: $left"
[ -d "$home/.local/share/toydeck/clips" ] || fail "the person's own toydeck folder went"
if bash "$source_dir/scripts/install-user.sh" --uninstall 2>/dev/null; then
  fail "a second --uninstall claims success"
fi
