#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every C++ file in the tree is formatted as the root .clang-format says; prints what
# differs and fails when one is not. `clang-format -i FILE` formats one.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 2; }
git ls-files -z --cached --others --exclude-standard -- '*.h' '*.cpp' | xargs -0 -r -P "$(nproc)" -n 50 clang-format --dry-run -Werror
echo "check-format: every C++ file is formatted"
