#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian package from a built tree, checks it with lintian, unpacks it into a throwaway
# root and runs the program from there as a person would: from another folder, with a home of
# its own, and with the build tree moved away so nothing can reach it.
#
#   check-package.sh [BUILD_DIR]     (default: build/release, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")

echo "== package"
rm -rf "$build/package"
if ! log=$(cpack --config "$build/CPackConfig.cmake" -B "$build/package" 2>&1); then
  echo "$log" >&2
  exit 1
fi
deb=$(ls "$build"/package/toydeck_*_amd64.deb)
echo "$(basename "$deb"): $(du -h "$deb" | cut -f1)"
dpkg-deb -f "$deb" Version Depends

echo "== lintian"
# Errors fail the run; warnings are printed (each one that stays is explained in docs/install.md).
status=0
report=$(lintian --fail-on error "$deb" 2>&1) || status=$?
grep -v "running with root privileges" <<<"$report" || true
[ "$status" -eq 0 ] || { echo "lintian: errors in the package" >&2; exit 1; }
echo "lintian: no errors"

scratch=$(mktemp -d)
away="$build.away.$$"
cleanup() {
  [ -d "$away" ] && mv "$away" "$build"
  rm -rf "$scratch"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$scratch/root"

echo "== desktop entry and AppStream metadata"
desktop-file-validate "$scratch/root/usr/share/applications/toydeck.desktop"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/org.toydeck.toydeck.metainfo.xml"

echo "== the unpacked package, run from elsewhere"
mkdir "$scratch/home" "$scratch/work"
touch "$scratch/unpacked"
mv "$build" "$away"
(
  cd "$scratch/work"
  in_root() {
    env -i HOME="$scratch/home" PATH="$scratch/root/usr/bin:/usr/bin:/bin" LANG=C.UTF-8 \
      XDG_DATA_DIRS=/nonexistent "$@"
  }
  in_root toydeck --version
  in_root toydeck check --strict
  in_root toydeck run demo/gun.txt --summary --trace gun.jsonl --wav gun.wav >summary.txt
  grep -q "Gun" summary.txt
  [ -s gun.jsonl ] && [ -s gun.wav ]
  echo "demo: $(wc -l <gun.jsonl) trace events, $(stat -c %s gun.wav) bytes of sound"
  # Nothing of the person's is written into the installed tree.
  changed=$(find "$scratch/root" -newer "$scratch/unpacked" -print -quit)
  [ -z "$changed" ] || { echo "written into the installed tree: $changed" >&2; exit 1; }
)
echo "package: good"
