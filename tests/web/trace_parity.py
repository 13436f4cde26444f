#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The browser build gives the native trace, event for event and frame for frame.

Runs every demo script and every end-to-end script, once with the native `toydeck run` and once
in the page (index.html?run=SCRIPT) in headless Chromium, and compares the traces. The one
difference allowed: a `play` event's clip `length` may differ by one sample (1/48000 s), because
the page's clips are Ogg Vorbis. Also compares each run's exit code.

    tests/web/trace_parity.py [--toydeck build/release/app/toydeck] [--web build/web] [--keep DIR]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import web_driver  # noqa: E402

ONE_SAMPLE = 1.0 / 48000


def scripts():
    """Every script the page must replay, with the options its header lines give."""
    found = [os.path.join(ROOT, "scenes", "demo", n) for n in ("belt.txt", "gun.txt", "menu.txt")]
    for folder in ("tests/e2e/cases", "tests/e2e/sound"):
        path = os.path.join(ROOT, folder)
        found += sorted(os.path.join(path, n) for n in os.listdir(path) if n.endswith(".txt"))
    for script in found:
        fps, scene = None, None
        for source in (script, script[:-4] + ".expect"):
            if os.path.exists(source):
                for line in open(source, encoding="utf-8"):
                    if line.startswith("# fps "):
                        fps = int(line[6:])
                    elif line.startswith("# scene "):
                        scene = line[8:].strip()
        if os.path.basename(script) == "ten_cards.txt":
            scene = "Belt"  # the sound suite starts it on the belt
        yield script, fps, scene


def events(text):
    return [json.loads(line) for line in text.splitlines() if line.strip()]


def differences(native, web):
    """The first few ways two traces differ, beyond a clip length within one sample."""
    found = []
    if len(native) != len(web):
        found.append(f"{len(native)} events natively, {len(web)} in the page")
    for i, (a, b) in enumerate(zip(native, web)):
        if a.get("ev") == "play" and b.get("ev") == "play" and "length" in a and "length" in b:
            if abs(a["length"] - b["length"]) <= ONE_SAMPLE * 1.01:
                a, b = dict(a, length=0), dict(b, length=0)
        if a != b:
            found.append(f"event {i}: native {json.dumps(a)}\n          page   {json.dumps(b)}")
        if len(found) >= 5:
            break
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--toydeck", default=os.path.join(ROOT, "build", "release", "app", "toydeck"))
    parser.add_argument("--web", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--chromium", default=os.environ.get("TOYDECK_CHROMIUM"))
    parser.add_argument("--keep", help="write both traces of each script here")
    options = parser.parse_args()
    work = options.keep or tempfile.mkdtemp(prefix="toydeck-parity-")
    os.makedirs(work, exist_ok=True)
    server = web_driver.Server(options.web)
    browser = web_driver.Browser(options.chromium)
    failed = 0
    try:
        for script, fps, scene in scripts():
            name = os.path.basename(script)[:-4]
            extra = (["--fps", str(fps)] if fps else []) + (["--scene", scene] if scene else [])
            native_trace = os.path.join(work, name + ".native.jsonl")
            native = subprocess.run(
                [options.toydeck, "run", script, *extra, "--trace", native_trace,
                 "--wav", os.path.join(work, name + ".wav")],
                cwd=work, env=dict(os.environ, TOYDECK_NO_PLAN_CACHE="1"),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            page = web_driver.run_script(browser, server, script, fps, scene)
            with open(os.path.join(work, name + ".web.jsonl"), "w") as f:
                f.write(page.get("trace", ""))
            problems = differences(events(open(native_trace).read()), events(page.get("trace", "")))
            if native.returncode != page.get("code"):
                problems.insert(0, f"exit code {native.returncode} natively, {page.get('code')} in the page")
            if not events(page.get("trace", "")):
                problems.append("the page wrote no trace: " + page.get("stderr", "")[-400:])
            status = "same" if not problems else "DIFFERS"
            print(f"{status:8} {name} ({len(events(page.get('trace', '')))} events, {page.get('ms', 0):.0f} ms in the page)")
            for p in problems:
                print("         " + p)
            failed += bool(problems)
    finally:
        browser.close()
        server.stop()
    print("all identical" if not failed else f"{failed} scripts differ")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
