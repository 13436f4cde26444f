#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages twice from clean clones of the current commit, at two different
# paths, and checks that they come out byte for byte the same; any difference is shown with
# diffoscope.
#
#   check-reproducible.sh [--if-changed]
#
# It costs two package builds, so with --if-changed it does nothing when the files that decide
# the build (debian/, every CMake file, the presets, the clip scripts) are as they were at the
# last run that passed: their hash is kept in $TOYDECK_CI_CACHE (default /var/cache/toydeck-ci),
# outside the clone. Only committed work is built.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
cache=${TOYDECK_CI_CACHE:-/var/cache/toydeck-ci}
stamp=$cache/reproducible.stamp

build_inputs_hash() {
  git ls-files -z debian CMakePresets.json '*.cmake' '*CMakeLists.txt' scripts/make-clips.sh \
    scripts/compress-clips.sh | sort -z | xargs -0 sha256sum | sha256sum | cut -d' ' -f1
}
hash=$(build_inputs_hash)
if [ "${1:-}" = --if-changed ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$hash" ]; then
  echo "reproducible: the build's files are as at the last run that passed; not built again"
  exit 0
fi

commit=$(git rev-parse HEAD)
export SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
export DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)"
# Each build compiles for itself: objects from a compiler cache would hide a difference.
unset CMAKE_CXX_COMPILER_LAUNCHER
export CCACHE_DISABLE=1
scratch=$(mktemp -d /tmp/toydeck-reproducible.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# Two places that differ in name and in depth.
places=("$scratch/one/toydeck" "$scratch/second-place/deeper/toydeck")
for place in "${places[@]}"; do
  git clone -q --no-hardlinks "$top" "$place"
  git -C "$place" checkout -q --detach "$commit"
  start=$(date +%s)
  if ! (cd "$place" && dpkg-buildpackage -us -uc -b >"$place.log" 2>&1); then
    tail -30 "$place.log" >&2
    echo "reproducible: the package build failed in $place" >&2
    exit 1
  fi
  echo "built in $place: $(($(date +%s) - start)) s"
done

status=0
for deb in "$(dirname "${places[0]}")"/*.deb; do
  other=$(dirname "${places[1]}")/$(basename "$deb")
  if [ ! -f "$other" ]; then
    echo "reproducible: $(basename "$deb") was made by one build only" >&2
    status=1
  elif cmp -s "$deb" "$other"; then
    echo "identical: $(basename "$deb") ($(sha256sum <"$deb" | cut -c1-16))"
  else
    echo "DIFFERENT: $(basename "$deb")" >&2
    if command -v diffoscope >/dev/null; then
      diffoscope --text - "$deb" "$other" | head -200 >&2 || true
    fi
    status=1
  fi
done
[ "$status" -eq 0 ] || exit 1
mkdir -p "$cache" && echo "$hash" >"$stamp"
echo "reproducible: good"
