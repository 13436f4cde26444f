#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# toydeck's belt beside the same belt in a general game engine's headless runner (Godot 3,
# Debian's godot3-server), per object: the card walk, an idle frame, the scene's load from its
# compiled form (toydeck's plan cache; the engine's binary scene) and from its text (cold).
#
#   bench/godot/compare.sh [BUILD_DIR]      (default build/release, built with the benchmarks)
#
# Prints a Markdown table of medians. The engine's side is bench/godot/ (belt.tscn from
# make_belt_scene.py, tavrin_card.gd, measure.gd); toydeck's is its own benchmarks on the shipped
# belt scene and a headless run of it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$(dirname "$here")")
build=$(realpath "${1:-$root/build/release}")
command -v godot3-server >/dev/null || {
  echo "needs Debian's godot3-server: sudo apt-get install godot3-server" >&2
  exit 1
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The engine's side.
python3 "$here/make_belt_scene.py" >"$here/belt.tscn" 2>/dev/null
HOME="$scratch" TOYDECK_GODOT_SCRATCH="$scratch" \
  godot3-server --path "$here" -s measure.gd 2>/dev/null | grep -E '^(load_|walk|idle)' \
  >"$scratch/engine.txt"

# toydeck's side: its benchmarks (medians of five), and the CPU of a headless run's idle frames.
bench() {  # BINARY FILTER -> median in µs
  "$1" --benchmark_filter="^$2(/repeats:[0-9]+)?\$" --benchmark_repetitions=5 --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys
runs=[b for b in json.load(sys.stdin)["benchmarks"] if b.get("aggregate_name")=="median"]
b=runs[0]; scale={"ns":1e-3,"us":1,"ms":1e3}[b["time_unit"]]; print(b["real_time"]*scale)'
}
walk=$(bench "$build/bench/belt/belt_bench" "BM_Driver/1")
cached=$(bench "$build/bench/app/app_bench" "BM_BeltFirstLoadCached")
cold=$(bench "$build/bench/app/app_bench" "BM_BeltFirstLoad")
# Idle frames: the CPU of a headless run that waits 1,000 s on the belt (60,000 frames) less that
# of one that waits none, both whole processes, medians of five.
idle=$(python3 - "$build/app/toydeck" "$scratch" <<'PY'
import os, resource, statistics, subprocess, sys
exe, scratch = sys.argv[1], sys.argv[2]
def cpu(seconds):
    script = os.path.join(scratch, f"idle{seconds}.txt")
    open(script, "w").write(f"wait {seconds}\n")
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run([exe, "run", script, "--scene", "Belt"], check=True, stdout=subprocess.DEVNULL,
                   env={"TOYDECK_NO_PLAN_CACHE": "1", "HOME": scratch, "PATH": "/usr/bin:/bin"})
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime
busy = statistics.median(cpu(1000) for _ in range(5))
rest = statistics.median(cpu(0) for _ in range(5))
print((busy - rest) / 60000 * 1e6)
PY
)
objects=4372
python3 - "$scratch/engine.txt" "$walk" "$idle" "$cached" "$cold" "$objects" <<'PY'
import sys
engine = {}
for line in open(sys.argv[1]):
    name, us, nodes = line.split()
    engine[name] = (float(us), int(nodes))
walk, idle, cached, cold, objects = map(float, sys.argv[2:7])
rows = [("card walk (per card, 269 cards)", walk / 269, engine["walk"][0] / 269),
        ("idle frame (per object)", idle / objects, engine["idle_frame"][0] / engine["idle_frame"][1]),
        ("load from the compiled form (per object)", cached / objects, engine["load_cached"][0] / engine["load_cached"][1]),
        ("load from the text, cold (per object)", cold / objects, engine["load_cold"][0] / engine["load_cold"][1])]
print(f"belt scene: toydeck {int(objects)} objects, the engine's {engine['idle_frame'][1]} nodes")
print()
print("| measure | toydeck | general engine | toydeck ahead |")
print("|---|---|---|---|")
for name, ours, theirs in rows:
    print(f"| {name} | {ours * 1000:.1f} ns | {theirs * 1000:.1f} ns | {theirs / ours:.1f}× |")
PY
