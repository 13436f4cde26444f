# SPDX-License-Identifier: MIT
"""The spoken clips of a clip manifest and the voice family each belongs to.

A family is the device (the clip's folder) and the character that speaks it, the voice's name in
the device's recipe file: "belt caller", "gun monster", "combinations companion". The manifest's
format is in docs/clips.md.
"""

# Where the text and the character stand in a spoken line, by kind.
_TEXT_AT = {"festival": 3, "espeak-ng": 5}
_CHARACTER_AT = {"festival": 5, "espeak-ng": 7}


def spoken_clips(manifest_path):
    """(clip path, family, text) of every spoken clip of the manifest, in its order."""
    clips = []
    with open(manifest_path, encoding="utf-8") as manifest:
        for line in manifest:
            field = line.rstrip("\n").split("\t")
            kind = field[1] if len(field) > 1 else ""
            if kind in _TEXT_AT and len(field) > _CHARACTER_AT[kind]:
                text_at = _TEXT_AT[kind]
                family = field[0].split("/", 1)[0] + " " + field[_CHARACTER_AT[kind]]
                clips.append((field[0], family, field[text_at]))
    return clips
