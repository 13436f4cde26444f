#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libraries the browser build links (SDL2, freetype, SDL2_ttf, SDL2_image, libogg, libsoxr,
# libvorbis, libfyaml) from Debian's own source packages with emscripten, as static
# libraries, into a prefix kept outside the clone and named by the packages' versions and this
# script: a second build, or CI with the cache folder kept, reuses it. Prints the prefix.
#
#   scripts/web-deps.sh            # TOYDECK_WEB_CACHE overrides /var/cache/toydeck-web
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${TOYDECK_WEB_CACHE:-/var/cache/toydeck-web}
packages=(libsdl2 freetype libsdl2-ttf libsdl2-image libogg libvorbis libfyaml libsoxr)

# emscripten 3.1.6 runs under the machine's node; these keep it working under node 20.
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS=--no-experimental-fetch
emulator="/usr/bin/node;--no-experimental-fetch"

versions=""
for p in "${packages[@]}"; do
  v=$(apt-cache showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | head -1)
  [ -n "$v" ] || { echo "web-deps: no source package $p (is there a deb-src entry?)" >&2; exit 1; }
  versions+="$p=$v "
done
key=$( (echo "$versions"; cat "$0"; emcc --version 2>/dev/null | head -1) | sha256sum | cut -c1-16)
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

jobs=${JOBS:-8}
src="$cache/src-$key"
rm -rf "$prefix" "$src"
mkdir -p "$prefix" "$src"
log="$src/log"
mkdir -p "$log"
echo "web-deps: building $versions into $prefix (logs in $log)" >&2
(cd "$src" && for p in "${packages[@]}"; do apt-get source -qq "$p" >"$log/fetch-$p.txt" 2>&1 ||
  { cat "$log/fetch-$p.txt" >&2; exit 1; }; done)
dir_of() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

cm() {  # cm NAME SRCDIR [cmake options]: configure, build and install one CMake project
  local name=$1 dir=$2; shift 2
  emcmake cmake -S "$dir" -B "$src/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$log/$name.txt" 2>&1 &&
    cmake --build "$src/build-$name" -j "$jobs" >>"$log/$name.txt" 2>&1 &&
    cmake --install "$src/build-$name" >>"$log/$name.txt" 2>&1 ||
    { tail -40 "$log/$name.txt" >&2; echo "web-deps: $name failed" >&2; return 1; }
}

sdl2() {
  cm sdl2 "$(dir_of libsdl2)" -DSDL_THREADS=OFF -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF
}
freetype() {
  cm freetype "$(dir_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
ogg_vorbis() {
  cm ogg "$(dir_of libogg)" -DINSTALL_DOCS=OFF &&
    cm vorbis "$(dir_of libvorbis)" -DOGG_ROOT="$prefix"
}
# The resampler of clip packs at other rates; plain C, no SIMD kernels or threads in the page.
soxr() {
  cm soxr "$(dir_of libsoxr)" -DWITH_OPENMP=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
    -DWITH_LSR_BINDINGS=OFF -DWITH_CR32S=OFF -DWITH_CR64S=OFF -DWITH_VR32=OFF
}
fyaml() {
  local dir
  dir=$(dir_of libfyaml)
  (cd "$dir" && { [ -x configure ] || ./bootstrap.sh; } &&
    emconfigure ./configure --prefix="$prefix" --enable-static --disable-shared \
      --disable-network && emmake make -j "$jobs" -C src && emmake make -C src install &&
    emmake make install-pkgconfigDATA) >"$log/fyaml.txt" 2>&1 ||
    { tail -40 "$log/fyaml.txt" >&2; echo "web-deps: libfyaml failed" >&2; return 1; }
}

# SDL2's serial configure is the long pole: start it first, the independent ones beside it.
pids=()
sdl2 & pids+=($!)
freetype & pids+=($!)
ogg_vorbis & pids+=($!)
fyaml & pids+=($!)
soxr & pids+=($!)
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ $failed = 0 ] || exit 1
# These two need SDL2 and freetype.
pids=()
cm sdl2-ttf "$(dir_of libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_SAMPLES=OFF & pids+=($!)
cm sdl2-image "$(dir_of libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_SVG=ON & pids+=($!)
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ $failed = 0 ] || exit 1
# SDL2_image's stb loaders read PNG without libpng, but its CMake file asks for libpng whenever
# PNG is on.
sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
# Built static only, they name their targets -static; toydeck links the plain names, as SDL2's
# own file gives them.
for lib in SDL2_ttf SDL2_image; do
  cat >>"$prefix/lib/cmake/$lib/${lib}Config.cmake" <<ALIAS
if(TARGET $lib::$lib-static AND NOT TARGET $lib::$lib)
  add_library($lib::$lib INTERFACE IMPORTED)
  set_target_properties($lib::$lib PROPERTIES INTERFACE_LINK_LIBRARIES $lib::$lib-static)
endif()
ALIAS
done

# Header-only libraries: the machine's own -dev packages, copied in so the cross build finds them.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
cp -r /usr/include/CLI "$prefix/include/" 2>/dev/null || true
[ -d /usr/share/cmake/CLI11 ] && cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"
[ -d /usr/lib/cmake/CLI11 ] && cp -r /usr/lib/cmake/CLI11 "$prefix/share/cmake/"
echo "$versions" >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$src"
echo "$prefix"
