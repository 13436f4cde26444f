#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the layering a built tree keeps: the engine's core, the devices, the shell and the front
# end's logic (ui/) include no SDL and link neither SDL nor the YAML library, so that they build for
# a host without either. engine/audio/ may still include SDL (its WAV loader); engine/scene_file/
# alone reads YAML.
#
#   scripts/check-layering.sh [BUILD_DIR]    (default build/release, built with Ninja)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
failed=0
fail() {
  echo "check-layering: $*" >&2
  failed=1
}

# 1. No SDL include in the sources, nor a YAML one outside the scene file loader.
sdl_includes=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"](SDL2/)?SDL[^>"]*[>"]' \
  ui engine belt gun shell --include='*.h' --include='*.cpp' | grep -v '^engine/audio/' || true)
[[ -z $sdl_includes ]] || fail "SDL included where it must not be:"$'\n'"$sdl_includes"
yaml_includes=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"](yaml-cpp|libfyaml|yaml\.h)' \
  ui engine belt gun shell --include='*.h' --include='*.cpp' | grep -v '^engine/scene_file/' || true)
[[ -z $yaml_includes ]] || fail "a YAML library included outside engine/scene_file/:"$'\n'"$yaml_includes"

# 2. ui/ compiled with no SDL include path, and no SDL header reached through another header: the
#    compiler's own record of every header each of its objects read.
[[ -f $build/compile_commands.json ]] || { echo "check-layering: no $build/compile_commands.json: configure and build first" >&2; exit 2; }
ui_flags=$(python3 - "$build/compile_commands.json" <<'EOF'
import json, sys
for entry in json.load(open(sys.argv[1])):
    if "/ui/CMakeFiles/toydeck_ui.dir/" in entry.get("output", "") or "toydeck_ui.dir" in entry["command"]:
        if "SDL" in entry["command"]:
            print(entry["file"])
EOF
)
[[ -z $ui_flags ]] || fail "toydeck_ui compiles with an SDL include path:"$'\n'"$ui_flags"
ui_deps=$(ninja -C "$build" -t deps 2>/dev/null | awk '
  /^[^ ]/ { in_ui = ($1 ~ /^ui\/CMakeFiles\/toydeck_ui\.dir\//); objects += in_ui; next }
  in_ui && /SDL/ { print }
  END { if (objects == 0) print "NO-UI-OBJECTS" }')
if [[ $ui_deps == NO-UI-OBJECTS ]]; then
  fail "no compiled toydeck_ui objects in $build: build it first"
elif [[ -n $ui_deps ]]; then
  fail "toydeck_ui reads SDL headers:"$'\n'"$ui_deps"
fi

# 3. The test binaries of the parts that must not link them, by what the build asks the linker for
#    (the linker may drop an unused library, which would hide a wrong dependency) and by what the
#    binary loads: neither SDL nor the YAML library; ui_tests no SDL (it links the adverts part,
#    whose creatives reader reads YAML, for one banner's place).
link_line() {
  ninja -C "$build" -t commands "tests/$1/$1_tests" | tail -1 | sed 's/ && /\n/g' |
    grep -F -- "-o tests/$1/$1_tests " || true
}
for suite in engine belt gun shell ui; do
  binary=$build/tests/$suite/${suite}_tests
  if [[ ! -x $binary ]]; then
    fail "$binary is not built"
    continue
  fi
  forbidden='SDL2|yaml'
  [[ $suite == ui ]] && forbidden='SDL2'
  linked=$( (link_line "$suite" | tr ' ' '\n'; ldd "$binary") | grep -E "$forbidden" | sort -u || true)
  [[ -z $linked ]] || fail "${suite}_tests links:"$'\n'"$linked"
done

if ((failed)); then exit 1; fi
echo "check-layering: ui/, engine/, belt/, gun/ and shell/ are free of SDL and YAML"
