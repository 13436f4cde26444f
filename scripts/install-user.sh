#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a built toydeck for the person running it, with no root rights, or takes it away:
#
#   install-user.sh [BUILD_DIR]      (default: build/release, already built)
#   install-user.sh --uninstall      removes the program, its data and every link it made
#
# The program and its data go to ~/.local/opt/toydeck (TOYDECK_PREFIX to choose another place),
# a tree of its own: its share/toydeck is never the person's own toydeck folder
# (~/.local/share/toydeck, which holds their clip packs and recordings). Links put the program on
# the PATH (~/.local/bin/toydeck) and the manual page, menu entry, icons and bash completion
# where the desktop and the shell look for them under ~/.local/share. Each place made outside the
# tree is listed in its installed-files.txt, which --uninstall goes by: it removes a link only
# while it still leads into the tree and the menu entry only while it still names the tree's
# program, so nothing the person made or changed since goes. Their own toydeck folder stays.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${TOYDECK_PREFIX:-$HOME/.local/opt/toydeck}
bin=$HOME/.local/bin
share=$HOME/.local/share
list=$prefix/installed-files.txt

uninstall() {
  if [ ! -f "$list" ]; then
    echo "toydeck is not installed in $prefix (no $list)" >&2
    return 1
  fi
  local path
  while IFS= read -r path; do
    if [ -L "$path" ]; then
      case $(readlink -- "$path") in "$prefix"/*) rm -f -- "$path" ;; esac
    elif [ -f "$path" ] && grep -qxF "Exec=$prefix/bin/toydeck" "$path"; then
      rm -f -- "$path"
    fi
  done <"$list"
  rm -rf -- "$prefix"
  echo "Removed toydeck from $prefix and its links; your own files in $share/toydeck stay."
}
if [ "${1:-}" = --uninstall ]; then
  uninstall
  exit
fi
build=${1:-build/release}

# An earlier install's data goes first, so no scene or clip removed since stays behind.
# The list of the earlier install names a menu entry of an older name too.
[ -f "$prefix/share/toydeck/scenes.yaml" ] && rm -rf -- "$prefix/share/toydeck"
old_entry=$share/applications/toydeck.desktop
[ -f "$old_entry" ] && grep -qxF "Exec=$prefix/bin/toydeck" "$old_entry" && rm -f -- "$old_entry"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
: >"$list"

link() {  # link TARGET LINK
  mkdir -p -- "$(dirname "$2")"
  ln -sfn -- "$1" "$2"
  printf '%s\n' "$2" >>"$list"
}
link "$prefix/bin/toydeck" "$bin/toydeck"
link "$prefix/share/man/man1/toydeck.1.gz" "$share/man/man1/toydeck.1.gz"
link "$prefix/share/icons/hicolor/scalable/apps/toydeck.svg" "$share/icons/hicolor/scalable/apps/toydeck.svg"
link "$prefix/share/icons/hicolor/256x256/apps/toydeck.png" "$share/icons/hicolor/256x256/apps/toydeck.png"
link "$prefix/share/bash-completion/completions/toydeck" "$share/bash-completion/completions/toydeck"
# The menu entry names the program by its full path: a desktop session may not have ~/.local/bin
# on its PATH.
entry=$share/applications/org.toydeck.toydeck.desktop
mkdir -p "$share/applications"
sed "s|^Exec=toydeck|Exec=$prefix/bin/toydeck|" \
  "$prefix/share/applications/org.toydeck.toydeck.desktop" >"$entry"
printf '%s\n' "$entry" >>"$list"

echo "Installed $("$prefix/bin/toydeck" --version) into $prefix; the command is $bin/toydeck."
echo "To remove it: bash scripts/run-app.sh --uninstall"
case ":$PATH:" in
  *":$bin:"*) ;;
  *)
    echo "Note: $bin is not on your PATH. For this shell:"
    echo "  export PATH=\"$bin:\$PATH\""
    echo "Debian's ~/.profile adds it by itself from your next login."
    ;;
esac
