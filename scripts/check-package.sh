#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian packages and checks them as Debian would: lintian on them and the source
# package (pedantic; errors and warnings fail), hardening-check, the desktop entry and AppStream data validated, the data
# package's size, and then installed, used and purged in a throwaway Debian root
# (scripts/check-install-root.sh).
#
#   check-package.sh            build them first: dpkg-buildpackage in a clean clone of this work
#                               tree (its commits and its uncommitted changes to tracked files)
#   check-package.sh DEB_DIR    check the toydeck*.deb already in DEB_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
max_data_kib=$((12 * 1024))  # the data package, compressed

if [ $# -ge 1 ]; then
  debs=$(realpath "$1")
else
  debs=$PWD/build/deb
  echo "== package build"
  rm -rf "$debs" && mkdir -p "$debs"
  commit=$(git stash create)
  commit=${commit:-$(git rev-parse HEAD)}
  git clone -q --no-hardlinks . "$debs/toydeck"
  git -C "$debs/toydeck" checkout -q --detach "$commit"
  start=$(date +%s)
  if ! (cd "$debs/toydeck" && dpkg-buildpackage -us -uc -b >"$debs/build.log" 2>&1); then
    tail -40 "$debs/build.log" >&2
    echo "package build failed; the whole log: $debs/build.log" >&2
    exit 1
  fi
  grep "^smoke test" "$debs/build.log" || true
  echo "built in $(($(date +%s) - start)) s"
  # The source package too, for lintian's look at debian/.
  (cd "$debs/toydeck" && dpkg-buildpackage -S -us -uc -d >"$debs/source.log" 2>&1) ||
    { tail -20 "$debs/source.log" >&2; exit 1; }
  rm -rf "$debs/toydeck"
fi
program=$(ls "$debs"/toydeck_*_amd64.deb)
data=$(ls "$debs"/toydeck-data_*_all.deb)
for deb in "$debs"/*.deb; do
  printf '%s: %s KiB, %s KiB installed\n' "$(basename "$deb")" "$(($(stat -c %s "$deb") / 1024))" \
    "$(dpkg-deb -f "$deb" Installed-Size)"
done
dpkg-deb -f "$program" Version Depends Recommends
[ $(($(stat -c %s "$data") / 1024)) -le $max_data_kib ] ||
  { echo "the data package is larger than $max_data_kib KiB" >&2; exit 1; }

echo "== lintian --pedantic"
# Every tag that stays is an info, each one explained in docs/install.md. (An X: tag is one of
# lintian's experimental checks, which fail nothing.)
status=0
report=$(lintian --pedantic --info --fail-on error,warning "$debs"/*.deb \
  $(ls "$debs"/*.dsc 2>/dev/null) 2>&1) || status=$?
grep -v "running with root privileges" <<<"$report" || true
[ "$status" -eq 0 ] || { echo "lintian: errors or warnings" >&2; exit 1; }
echo "lintian: no errors, no warnings"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$program" "$scratch/root"
dpkg-deb -x "$data" "$scratch/root"

echo "== hardening-check"
# Debian 12's C library start files carry no control-flow (CET) note, so no program linked there
# can show one, though toydeck's own code is built with -fcf-protection (docs/install.md).
hardening-check --nocfprotection "$scratch/root/usr/bin/toydeck"

echo "== desktop entry and AppStream metadata"
desktop-file-validate "$scratch/root/usr/share/applications/org.toydeck.toydeck.desktop"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/org.toydeck.toydeck.metainfo.xml"

echo "== installed, used and purged in a throwaway root"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)  # debootstrap and chroot
"${as_root[@]}" bash scripts/check-install-root.sh "$program" "$data"
echo "package: good"
