#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages into a throwaway Debian 12 root as Debian would, uses the program
# there as an ordinary person, then removes and purges them and checks that nothing of theirs is
# left.
#
#   check-install-root.sh DEB...        (toydeck_*.deb and toydeck-data_*.deb; needs root)
#
# The root is `debootstrap --variant=minbase bookworm` from the archive the machine's apt
# sources name, kept as a tarball in $TOYDECK_CI_CACHE (default /var/cache/toydeck-ci) under the
# date of that archive's Release file, so it is made again only when the archive moved on; the
# packages apt downloads into it are kept there too. In the root: `apt-get install ./DEB...`,
# then, as the user "player" in their home folder, `toydeck --version`, `toydeck check --strict`,
# the gun demo with its trace, sound and captions; then `apt-get purge` of the two and of what they
# brought in, and every file of the root compared with the root before the install.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: check-install-root.sh DEB..." >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "check-install-root: needs root (debootstrap, chroot)" >&2; exit 1; }
debs=()
for deb in "$@"; do debs+=("$(realpath "$deb")"); done
cache=${TOYDECK_CI_CACHE:-/var/cache/toydeck-ci}
mkdir -p "$cache/apt-archives/partial" "$cache/apt-lists/partial"

# The machine's Debian archive: the first source that serves bookworm.
mirror=$(
  { cat /etc/apt/sources.list.d/*.sources 2>/dev/null; echo; } | awk '
    /^URIs:/ { uri = $2 } /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == "bookworm") ok = 1 }
    /^$/ { if (ok && uri != "") { print uri; exit } uri = ""; ok = 0 }'
)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $3 == "bookworm" { print $2; exit }' \
  /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || { echo "check-install-root: no bookworm source in the apt sources" >&2; exit 1; }
release=/var/lib/apt/lists/$(sed 's|^[a-z]*://||; s|/*$||; s|/|_|g' <<<"$mirror")_dists_bookworm_InRelease
state=$(sed -n 's/^Date: //p' "$release" 2>/dev/null | head -1)
[ -n "$state" ] || state=$(date -u +%Y-%m-%d)  # no index read yet: one root a day
key=$(date -u -d "$state" +%Y%m%dT%H%M%S)
base=$cache/bookworm-minbase-$key.tar

scratch=$(mktemp -d /tmp/toydeck-root.XXXXXX)
root=$scratch/root
cleanup() {
  for m in var/cache/apt/archives var/lib/apt/lists proc; do
    mountpoint -q "$root/$m" 2>/dev/null && umount "$root/$m"
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

start=$(date +%s)
if [ ! -f "$base" ]; then
  echo "== a new Debian 12 root from $mirror (archive of $state)"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1 || {
    tail -20 "$scratch/debootstrap.log" >&2
    exit 1
  }
  rm -rf "$root"/var/cache/apt/archives/*.deb
  tar -C "$root" -cf "$base.part" . && mv "$base.part" "$base"
  find "$cache" -maxdepth 1 -name 'bookworm-minbase-*.tar' ! -name "$(basename "$base")" -delete
  rm -rf "$root"
fi
mkdir -p "$root"
tar -C "$root" -xf "$base"
echo "== root ready: $(($(date +%s) - start)) s"

cp /etc/resolv.conf "$root/etc/resolv.conf"
# A root that is thrown away needs no fsync after every file dpkg writes: half the time.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/throwaway-root"
mount -t proc proc "$root/proc"
mount --bind "$cache/apt-archives" "$root/var/cache/apt/archives"
mount --bind "$cache/apt-lists" "$root/var/lib/apt/lists"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive "$@"; }
in_root useradd --create-home --shell /bin/bash player
mkdir "$root/debs" && cp "${debs[@]}" "$root/debs/"

# Every file of the root, apart from the state of apt and dpkg, logs and run-time state (/run),
# for comparing.
listing() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./debs -o -path ./var/lib/apt \
    -o -path ./var/lib/dpkg -o -path ./var/cache -o -path ./var/log -o -path ./tmp \
    -o -path ./run -o -path ./home/player -o -path ./etc/ld.so.cache \) -prune -o -print | sort)
}
listing >"$scratch/before"
in_root dpkg-query -W -f '${Package}\n' | sort >"$scratch/packages-before"

echo "== apt-get install ./toydeck*.deb"
in_root apt-get update -qq
install_log=$scratch/install.log
if ! in_root bash -c 'apt-get install -y -q ./debs/*.deb' >"$install_log" 2>&1; then
  tail -30 "$install_log" >&2
  exit 1
fi
grep -E "^(Setting up toydeck|[0-9]+ upgraded)" "$install_log"
echo "installed: $(($(date +%s) - start)) s from the start"

echo "== as the user player, in their home folder"
touch "$scratch/installed"
as_player() { chroot --userspec=player:player "$root" env -i HOME=/home/player \
  PATH=/usr/bin:/bin LANG=C.UTF-8 bash -c "cd && $1"; }
as_player 'toydeck --version'
as_player 'toydeck check --strict'
as_player 'toydeck run demo/gun.txt --summary --trace gun.jsonl --wav gun.wav --captions c.tsv' \
  >"$scratch/summary.txt"
grep -q "Gun" "$scratch/summary.txt"
home=$root/home/player
[ -s "$home/gun.jsonl" ] && [ -s "$home/gun.wav" ] ||
  { echo "the gun demo wrote no trace or sound" >&2; exit 1; }
[ "$(grep -c . "$home/c.tsv")" -gt 0 ] || { echo "the gun demo wrote no captions" >&2; exit 1; }
echo "gun demo: $(wc -l <"$home/gun.jsonl") trace events, $(stat -c %s "$home/gun.wav") bytes" \
  "of sound, $(grep -c . "$home/c.tsv") caption lines; $(($(date +%s) - start)) s from the start"

# Nothing of the person's is written into the installed tree.
changed=$(find "$root/usr" "$root/etc" -newer "$scratch/installed" -print -quit)
[ -z "$changed" ] || { echo "written outside the home folder: ${changed#"$root"}" >&2; exit 1; }

echo "== remove, purge, and what is left"
# What the install brought in besides the two (libraries, fonts, the recommended bash-completion,
# which autoremove keeps while bash suggests it) goes as well, so the root is as it was.
in_root dpkg-query -W -f '${Package}\n' | sort >"$scratch/packages-installed"
brought=$(comm -13 "$scratch/packages-before" "$scratch/packages-installed" | grep -vx 'toydeck\|toydeck-data' | tr '\n' ' ')
in_root bash -c "apt-get purge -y -q toydeck toydeck-data && apt-get purge -y -q $brought" \
  >"$scratch/purge.log" 2>&1 || { tail -20 "$scratch/purge.log" >&2; exit 1; }
if in_root dpkg-query -W -f '${Package} ${Status}\n' toydeck toydeck-data 2>/dev/null |
  grep -v "not-installed"; then
  echo "still known to dpkg after purge" >&2
  exit 1
fi
echo "purged: $(($(date +%s) - start)) s from the start"
listing >"$scratch/after"
if ! diff -u "$scratch/before" "$scratch/after" >"$scratch/left"; then
  echo "files changed by install and purge:" >&2
  grep '^[+-]\.' "$scratch/left" >&2
  exit 1
fi
echo "install root: good ($(($(date +%s) - start)) s)"
