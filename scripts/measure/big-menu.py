#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Copies the scenes folder with the menu holding OBJECTS more objects that never move: panels of
cards, each card with a label, under everything the menu shows. For measuring what a large,
quiet scene costs the window.

    scripts/measure/big-menu.py SCENES OUT OBJECTS
"""
import pathlib
import shutil
import sys

PER_PANEL = 100  # the panel and 99 cards


def quiet_block(objects: int) -> str:
    panels = max(1, objects // PER_PANEL)
    columns = 10
    rows = (panels + columns - 1) // columns
    lines = ["      - name: Quiet", "        children:"]
    for p in range(panels):
        x, y = (p % columns) * 108, (p // columns) * 1920 // rows
        lines += [
            f"          - name: P{p}",
            "            ui:",
            f"              rect: {{anchor_min: [0, 0], anchor_max: [0, 0], offset_min: [{x}, {y}],"
            f" offset_max: [{x + 104}, {y + 1920 // rows - 4}]}}",
            '              fill: "#1a2032"',
            "            children:",
        ]
        for c in range(PER_PANEL - 1):
            cx, cy = (c % 9) * 11, (c // 9) * 9
            text = f', text: "{c}", font_size: 8'
            lines.append(
                f"              - {{name: C{c}, ui: {{rect: {{anchor_min: [0, 0], anchor_max: [0, 0],"
                f" offset_min: [{cx}, {cy}], offset_max: [{cx + 10}, {cy + 8}]}},"
                f' fill: "#2a3350"{text}}}}}'
            )
    return "\n".join(lines) + "\n"


def main() -> None:
    scenes, out, objects = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), int(sys.argv[3])
    if out.exists():
        shutil.rmtree(out)
    shutil.copytree(scenes, out)
    menu = out / "menu.yaml"
    text = menu.read_text()
    anchor = "  - name: Menu\n"
    at = text.index("    children:\n", text.index(anchor)) + len("    children:\n")
    menu.write_text(text[:at] + quiet_block(objects) + text[at:])


if __name__ == "__main__":
    main()
