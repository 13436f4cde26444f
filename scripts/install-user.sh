#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a built toydeck for the person running it, with no root rights:
#
#   install-user.sh [BUILD_DIR]      (default: build/release, already built)
#
# The program and its data go to ~/.local/opt/toydeck (TOYDECK_PREFIX to choose another place),
# a tree of its own: its share/toydeck is never the person's own toydeck folder
# (~/.local/share/toydeck, which holds their clip packs and recordings). Links put the program on
# the PATH (~/.local/bin/toydeck) and the manual page, menu entry, icons and bash completion
# where the desktop and the shell look for them under ~/.local/share.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
prefix=${TOYDECK_PREFIX:-$HOME/.local/opt/toydeck}
bin=$HOME/.local/bin
share=$HOME/.local/share

# An earlier install's data goes first, so no scene or clip removed since stays behind.
[ -f "$prefix/share/toydeck/scenes.yaml" ] && rm -rf -- "$prefix/share/toydeck"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null

link() {  # link TARGET LINK
  mkdir -p -- "$(dirname "$2")"
  ln -sfn -- "$1" "$2"
}
link "$prefix/bin/toydeck" "$bin/toydeck"
link "$prefix/share/man/man1/toydeck.1.gz" "$share/man/man1/toydeck.1.gz"
link "$prefix/share/icons/hicolor/scalable/apps/toydeck.svg" "$share/icons/hicolor/scalable/apps/toydeck.svg"
link "$prefix/share/icons/hicolor/256x256/apps/toydeck.png" "$share/icons/hicolor/256x256/apps/toydeck.png"
link "$prefix/share/bash-completion/completions/toydeck" "$share/bash-completion/completions/toydeck"
# The menu entry names the program by its full path: a desktop session may not have ~/.local/bin
# on its PATH.
mkdir -p "$share/applications"
sed "s|^Exec=toydeck|Exec=$prefix/bin/toydeck|" "$prefix/share/applications/toydeck.desktop" \
  >"$share/applications/toydeck.desktop"

echo "Installed $("$prefix/bin/toydeck" --version) into $prefix; the command is $bin/toydeck."
case ":$PATH:" in
  *":$bin:"*) ;;
  *)
    echo "Note: $bin is not on your PATH. For this shell:"
    echo "  export PATH=\"$bin:\$PATH\""
    echo "Debian's ~/.profile adds it by itself from your next login."
    ;;
esac
