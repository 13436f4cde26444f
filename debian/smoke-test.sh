#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package build's own check, in seconds: the program just built, from its build tree, reads
# every scene and plays the gun demo with its sound and captions.
#
#   smoke-test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
export HOME=$scratch XDG_CACHE_HOME=$scratch/cache
"$program" --version
"$program" check --strict
"$program" run demo/gun.txt --wav gun.wav --captions captions.tsv >/dev/null
[ -s gun.wav ] && [ -s captions.tsv ]
echo "smoke test: gun demo, $(stat -c %s gun.wav) bytes of sound, $(wc -l <captions.tsv) caption lines"
