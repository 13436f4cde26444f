#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a clip pack at another rate costs against the made clips: processor time, medians.

    python3 bench/clip_packs.py [BUILD_DIR] [--runs N]     (default: build/release, built)

The packs are the build's own made clips, copied as they are (48 kHz, the mixer's rate) and made
again by sox at 44.1 and 22.05 kHz (`sox CLIP -r 44100 PACK/CLIP`), so that every pack holds the
same sounds and replaces every clip. Each case runs N times per pack, one after the other, and
the figure is the median of the runs' processor time (user and system, the program and any
thread it starts), with its ratio to the made clips:

- enter the belt: `toydeck run` of `scene Belt`, `frames 1`, with `--wav`;
- thirty cards read at once (bench/audio/thirty_cards.txt, five seconds, with `--wav`);
- `toydeck check --clips PACK` (the made clips: the copy given as a pack).

Runs see an empty home, so that no pack of the user's own is picked up.
"""
import argparse
import concurrent.futures
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RATES = {"made clips (48 kHz)": None, "44.1 kHz pack": 44100, "22.05 kHz pack": 22050}


def make_pack(clips, pack, rate):
    """Every WAV below `clips` at the same path below `pack`, copied or made at `rate`."""
    jobs = []
    for folder, _, files in os.walk(clips):
        for name in files:
            if name.endswith(".wav"):
                source = os.path.join(folder, name)
                target = os.path.join(pack, os.path.relpath(source, clips))
                os.makedirs(os.path.dirname(target), exist_ok=True)
                jobs.append((source, target))

    def one(job):
        source, target = job
        if rate is None:
            shutil.copyfile(source, target)
        else:
            subprocess.run(["sox", "-D", source, "-r", str(rate), target], check=True)

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        list(pool.map(one, jobs))
    return len(jobs)


def processor_seconds(command, cwd, env):
    """User and system time of one run of `command`, which must succeed."""
    with open(os.devnull, "wb") as null:
        child = subprocess.Popen(command, cwd=cwd, env=env, stdout=null, stderr=null)
        _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"clip_packs: {' '.join(command)} failed")
    return usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    program = os.path.join(os.path.abspath(args.build), "app", "toydeck")
    clips = os.path.join(os.path.abspath(args.build), "clips")
    if not os.path.exists(program) or not os.path.exists(os.path.join(clips, "manifest.tsv")):
        raise SystemExit(f"clip_packs: no built toydeck with clips in {args.build}")

    with tempfile.TemporaryDirectory(prefix="clip_packs.") as scratch:
        env = dict(os.environ, HOME=scratch, XDG_DATA_HOME=os.path.join(scratch, "data"))
        enter = os.path.join(scratch, "enter.txt")
        with open(enter, "w", encoding="utf-8") as out:
            out.write("scene Belt\nframes 1\n")
        wav = os.path.join(scratch, "out.wav")
        thirty = os.path.join(ROOT, "bench", "audio", "thirty_cards.txt")
        cases = {
            "enter the belt": lambda pack: [program, "run", enter, "--wav", wav] + pack,
            "thirty cards at once": lambda pack: [program, "run", thirty, "--scene", "Belt",
                                                  "--wav", wav] + pack,
            "check --clips": lambda pack: [program, "check"] + pack,
        }
        packs = {}
        for label, rate in RATES.items():
            folder = os.path.join(scratch, f"pack-{rate or 48000}")
            count = make_pack(clips, folder, rate)
            packs[label] = folder
        print(f"processor time, median of {args.runs} runs; packs of {count} clips")
        print(f"{'':<22}" + "".join(f"{label:>24}" for label in RATES))
        for case, command in cases.items():
            figures = {}
            for label in RATES:
                pack = packs[label]
                # The made clips play as themselves; only the check is given them as a pack.
                extra = [] if RATES[label] is None and case != "check --clips" else ["--clips",
                                                                                     pack]
                runs = [processor_seconds(command(extra), scratch, env) for _ in range(args.runs)]
                figures[label] = statistics.median(runs)
            made = figures["made clips (48 kHz)"]
            cells = [f"{figures[label]:.3f} s" +
                     (f" ({figures[label] / made:.2f}x)" if made > 0 and RATES[label] else "")
                     for label in RATES]
            print(f"{case:<22}" + "".join(f"{cell:>24}" for cell in cells))
    return 0


if __name__ == "__main__":
    sys.exit(main())
