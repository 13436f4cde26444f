#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds toydeck for the browser into build/web/: a static folder of the page, the program
# (.js/.wasm), its data (scenes, fonts, the clips as Ogg Vorbis) and the offline cache's service
# worker. Serve it with any static server:  python3 -m http.server -d build/web
#
#   bash scripts/build-web.sh        # installs what it needs first (sudo when not root)
# The libraries are built once into /var/cache/toydeck-web (TOYDECK_WEB_CACHE), by version.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo

# What the build needs from Debian: emscripten and what it runs on, the source packages' tools,
# the clip encoder, and the native build's own packages for making the clips.
needed=(emscripten node-acorn m4 dpkg-dev vorbis-tools librsvg2-bin)
missing=()
for p in "${needed[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if ! grep -rqs "^Types: deb-src" /etc/apt/sources.list.d/ && ! grep -qs "^deb-src" /etc/apt/sources.list; then
  # The libraries are built from Debian's own sources: the same archive, as deb-src.
  $sudo tee /etc/apt/sources.list.d/toydeck-web-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  missing+=(update)
fi
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  pkgs=("${missing[@]/update/}")
  [ -n "${pkgs[*]// /}" ] && $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ${pkgs[*]}
fi
bash scripts/install-deps.sh >/dev/null

export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS=--no-experimental-fetch
jobs=${JOBS:-8}
prefix=${TOYDECK_WEB_PREFIX:-$(bash scripts/web-deps.sh)}

# The clips: made by the native build, then compressed.
if [ ! -f build/release/CMakeCache.txt ]; then cmake --preset release >/dev/null; fi
nice -n 10 cmake --build --preset release --target clips -j "$jobs" >/dev/null
data=build/web-data
rm -rf "$data"
mkdir -p "$data/toydeck/clips" "$data/fonts"
cp -r scenes/. "$data/toydeck/" && rm -rf "$data/toydeck/sounds"  # the clip recipes are build input only
( cd build/release/clips && find . -name '*.wav' ) | sed 's|^\./||' >"$data/clips.txt"
xargs -P "$jobs" -I{} sh -c 'mkdir -p "$(dirname "$2/{}")" && oggenc -Q -q 3 -o "$2/$(dirname {})/$(basename {} .wav).ogg" "$1/{}"' \
  _ build/release/clips "$data/toydeck/clips" <"$data/clips.txt"
# The scene check asks for the file each scene names (ui/click.wav): an empty stand-in answers
# it, and the clip lookup plays the Ogg beside it, as it plays a clip pack's replacement.
(cd "$data/toydeck/clips" && xargs touch) <"$data/clips.txt"
cp build/release/clips/manifest.tsv "$data/toydeck/clips/"  # what each clip says: the captions
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$data/fonts/"

# The program. Configured afresh each time: a new library prefix (other package versions) must
# not meet paths cached from the old one.
rm -f build/web-build/CMakeCache.txt
emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DCMAKE_CXX_FLAGS="-I$prefix/include/SDL2" \
  >build/web-configure.log 2>&1 || { tail -30 build/web-configure.log >&2; exit 1; }
PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" nice -n 10 cmake --build build/web-build --target toydeck_web -j "$jobs"

# The folder.
out=build/web
rm -rf "$out"
mkdir -p "$out"
# The data, in one file the page preloads into the program's file system: the scenes where an
# installed toydeck has them, and the fonts where Debian puts them.
python3 /usr/share/emscripten/tools/file_packager.py "$out/toydeck.data" \
  --preload "$data/toydeck@/usr/share/toydeck" "$data/fonts@/usr/share/fonts/truetype/dejavu" \
  --js-output="$out/toydeck-data.js" >/dev/null 2>&1
cp build/web-build/platform/web/toydeck.js build/web-build/platform/web/toydeck.wasm "$out/"
cp platform/web/page/* "$out/"
for size in 192 512; do
  rsvg-convert -w $size -h $size packaging/toydeck.svg -o "$out/icon-$size.png"
done
# The service worker's cache is named by what it caches, so a new build replaces the old one.
version=$(cd "$out" && cat $(ls | grep -v '^sw.js$' | sort) | sha256sum | cut -c1-12)
files=$(cd "$out" && ls | grep -v '^sw.js$' | sort | sed 's/.*/"&"/' | paste -sd, -)
sed -i "s/@VERSION@/$version/; s/@FILES@/$files/" "$out/sw.js"
echo "build/web: $(du -sb "$out" | cut -f1) bytes, $(tar -C "$out" -cf - . | gzip -9 | wc -c) gzipped"
