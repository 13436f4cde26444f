#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages toydeck builds and runs with; only those still missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev fonts-dejavu-core libsoxr-dev
  libfyaml-dev libcli11-dev nlohmann-json3-dev libvorbis-dev libexpat1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  espeak-ng festival festvox-us-slt-hts sox libsox-fmt-all libebur128-dev
  xvfb xauth xdotool x11-utils openbox imagemagick libxml2-utils librsvg2-bin
  python3 python3-yaml python3-jsonschema
  librsvg2-bin lintian desktop-file-utils appstream
  debhelper devscripts fakeroot debootstrap diffoscope-minimal pocketsphinx pocketsphinx-en-us
  stress-ng
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
