#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The scene schema accepts every shipped scene and refuses typical mistakes.

Usage: validate_scenes.py TOYDECK SCENES_FOLDER
Writes the schema with `TOYDECK schema`, then validates with Debian's python3-jsonschema.
"""
import json
import os
import subprocess
import sys
import tempfile

import jsonschema
import yaml

# (what is wrong, scene text): each must fail the schema.
BAD = [
    ("a key the file does not have", "objects: []\nobject: []\n"),
    ("no objects", "templates: {}\n"),
    ("an object without a name", "objects:\n  - active: false\n"),
    ("a misspelt object key", "objects:\n  - name: A\n    childs: []\n"),
    ("an unknown UI key", "objects:\n  - name: A\n    ui: {colour: '#ffffff'}\n"),
    ("a colour without its digits", "objects:\n  - name: A\n    ui: {fill: '#12345'}\n"),
    ("a rect key misspelt", "objects:\n  - name: A\n    ui: {rect: {anchor: [0, 0]}}\n"),
    ("an unknown component type", "objects:\n  - name: A\n    components: [Loadscen]\n"),
    ("a misspelt reference field",
     "objects:\n  - name: A\n    components: [{type: TavrinTitle, HeroCal: Calls/Hero}]\n"),
    ("a fixed list of the wrong length",
     "objects:\n  - name: A\n    components: [{type: TavrinCard, effects: [A, B]}]\n"),
    ("a key a keyed list does not have",
     "objects:\n  - name: A\n    components: [{type: TavrinCard, cards: {T99.01: A}}]\n"),
    ("a setting out of its range",
     "objects:\n  - name: A\n    components: [{type: VisibilityTimer, seconds: -1}]\n"),
    ("a track property that does not exist",
     "objects:\n  - name: A\n    components:\n      - type: AnimationPlayer\n"
     "        tracks: [{property: colour, keys: [[0, 1]]}]\n"),
    ("a repeat over a table that does not exist",
     "objects:\n  - repeat: mian\n    object: {name: '{code}'}\n"),
    ("a repeat with both template and object",
     "objects:\n  - repeat: main\n    template: T\n    object: {name: '{code}'}\n"),
    ("a use with a misspelt key", "objects:\n  - use: T\n    width: {a: 1}\n"),
]

# The ranges loading enforces (engine/ui_limits.h, the settings' own): one past each, refused
# by the schema and by loading alike.
OUT_OF_RANGE = [
    ("a negative radius", "objects:\n  - name: A\n    ui: {radius: -1}\n"),
    ("a font size of 0", "objects:\n  - name: A\n    ui: {font_size: 0}\n"),
    ("a font size past the largest", "objects:\n  - name: A\n    ui: {font_size: 1001}\n"),
    ("a position past the farthest",
     "objects:\n  - name: A\n    transform: {position: [100001, 0]}\n"),
    ("a scale past the largest", "objects:\n  - name: A\n    transform: {scale: {x: -1001}}\n"),
    ("an offset past the farthest",
     "objects:\n  - name: A\n    ui: {rect: {offset_max: [0, 100001]}}\n"),
    ("a grid wider than the widest", "objects:\n  - name: A\n    ui: {arrange: {columns: 65, rows: 1}}\n"),
    ("a negative volume",
     "objects:\n  - name: A\n    components: [{type: SoundSource, volume: -0.5}]\n"),
    ("an animation too fast",
     "objects:\n  - name: A\n    components: [{type: AnimationPlayer, speed: 21}]\n"),
]

# (what is right, scene text): each at the edge of a range, taken by the schema and by loading.
GOOD = [
    ("the largest font size and radius",
     "objects:\n  - name: A\n    ui: {font_size: 1000, radius: 100000}\n"),
    ("the farthest position and the largest scale",
     "objects:\n  - name: A\n    transform: {position: [-100000, 100000, 0], scale: [1000, -1000]}\n"),
    ("arithmetic and placeholders, worked out when loading",
     "objects:\n  - name: A\n    ui: {font_size: \"20 * 2\", radius: \"{r}\"}\n"),
]


def listed_scenes(folder):
    with open(os.path.join(folder, "scenes.yaml"), encoding="utf-8") as f:
        return [os.path.join(folder, file) for file in yaml.safe_load(f)["scenes"].values()]


def loads(toydeck, text):
    """Whether `toydeck check` finds no error in a scene folder of this one scene."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "scenes.yaml"), "w", encoding="utf-8") as f:
            f.write("scenes:\n  Menu: menu.yaml\n")
        with open(os.path.join(folder, "menu.yaml"), "w", encoding="utf-8") as f:
            f.write(text)
        done = subprocess.run([toydeck, "check", "--scenes", folder], capture_output=True)
        return done.returncode == 0


def main():
    toydeck, folder = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        schema_file = os.path.join(tmp, "toydeck-scene.schema.json")
        subprocess.run([toydeck, "--scenes", folder, "schema", "-o", schema_file], check=True)
        with open(schema_file, encoding="utf-8") as f:
            schema = json.load(f)
    jsonschema.Draft7Validator.check_schema(schema)
    validator = jsonschema.Draft7Validator(schema)

    failures = []
    scenes = listed_scenes(folder)
    for scene in scenes:
        with open(scene, encoding="utf-8") as f:
            error = jsonschema.exceptions.best_match(validator.iter_errors(yaml.safe_load(f)))
        if error:
            path = "/".join(str(p) for p in error.absolute_path)
            failures.append(f"{scene}: {path}: {error.message[:300]}")
    for what, text in BAD:
        if validator.is_valid(yaml.safe_load(text)):
            failures.append(f"the schema accepts {what}:\n{text}")
    for what, text in OUT_OF_RANGE:
        if validator.is_valid(yaml.safe_load(text)):
            failures.append(f"the schema accepts {what}:\n{text}")
        if loads(toydeck, text):
            failures.append(f"loading accepts {what}:\n{text}")
    for what, text in GOOD:
        error = jsonschema.exceptions.best_match(validator.iter_errors(yaml.safe_load(text)))
        if error:
            failures.append(f"the schema refuses {what}: {error.message[:300]}\n{text}")
        if "{" not in text and not loads(toydeck, text):
            failures.append(f"loading refuses {what}:\n{text}")

    for failure in failures:
        print(failure)
    print(f"{len(scenes)} scenes valid, {len(BAD) + len(OUT_OF_RANGE)} bad files refused, "
          f"{len(GOOD)} edges taken"
          if not failures else
          f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
