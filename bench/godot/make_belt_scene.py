#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes belt.tscn: the belt scene as a general game engine's text scene, for the side-by-side
benchmark (compare.sh). It has the belt's shape: 35 binder pages with a card button for each of
the 269 cards, the slot, reader, control and effect of each card, the title calls and the block
voices, and the one component that walks them (tavrin_card.gd), its references set in the scene
as the engine's documentation teaches (exported NodePaths), the buttons wired with signals.

    bench/godot/make_belt_scene.py > bench/godot/belt.tscn
"""
import sys

# The roster's shape: cards per block, 35 blocks (T01 … T35), 269 cards.
BLOCKS = [16, 16, 23, 12, 15, 21, 22, 27, 18, 14, 6, 5, 5, 5, 5, 5, 5, 5, 5, 5, 2, 2, 2, 2, 2, 2,
          3, 2, 2, 2, 3, 4, 2, 2, 2]
assert len(BLOCKS) == 35 and sum(BLOCKS) == 269
CALLS = ["HeroCall", "FormCall", "AttackCall", "FinalFormCall", "FinalAttackCall", "GrandFinalCall"]

# Node names may not hold a dot: T01.02 is T01_02 here.
codes = [(b + 1, f"T{b + 1:02}_{i + 1:02}") for b, n in enumerate(BLOCKS) for i in range(n)]
nodes, connections = [], []


def node(name, kind, parent, **props):
    nodes.append((name, kind, parent, props))


node("Belt", "Control", None, script="ExtResource( 1 )")
node("Calls", "Node", ".")
for call in CALLS:
    node(call, "AudioStreamPlayer", "Calls")
node("Voices", "Node", ".")
for block in range(1, 36):
    node(f"T{block:02}_DJ", "AudioStreamPlayer", "Voices")
node("Deck", "Control", ".")
node("OpenDeck", "Control", "Deck", visible="false")
node("Pages", "Control", "Deck/OpenDeck")
for block, count in enumerate(BLOCKS, 1):
    page = f"Deck/OpenDeck/Pages/T{block:02}_Page"
    node(f"T{block:02}_Page", "Control", "Deck/OpenDeck/Pages", visible="true" if block == 1 else "false")
    node("Title", "Label", page, text=f'"Block {block}"')
    for nav in ("Prev", "Next"):
        node(nav, "Button", page, text=f'"{nav}"')
    node("Cells", "GridContainer", page, columns="3")
    for b, code in codes:
        if b != block:
            continue
        pick = f"{code}_Pick"
        node(pick, "Button", page + "/Cells")
        for part, kind in (("Face", "TextureRect"), ("Code", "Label"), ("Name", "Label")):
            node(part, kind, f"{page}/Cells/{pick}")
        connections.append((f"{page}/Cells/{pick}", "."))
node("Slots", "Control", "Deck")
node("Readers", "Control", "Deck")
node("Controls", "Control", "Deck")
node("Effects", "Control", ".")
node("Sounds", "Node", ".")
for b, code in codes:
    node(f"{code}_Card", "Control", "Deck/Slots", visible="false")
    for part, kind in (("Face", "TextureRect"), ("Code", "Label")):
        node(part, kind, f"Deck/Slots/{code}_Card")
    node(f"{code}_Raer", "Control", "Deck/Readers", visible="false")
    node("Lamp", "ColorRect", f"Deck/Readers/{code}_Raer")
    node(f"{code}_Control", "Control", "Deck/Controls", visible="false")
    node("Lamp", "ColorRect", f"Deck/Controls/{code}_Control")
    node(f"{code}_Sound", "AudioStreamPlayer", "Sounds")
    node(f"{code}_EEF", "Control", "Effects", visible="false")
    for part, kind in (("Headline", "Label"), ("Face", "TextureRect")):
        node(part, kind, f"Effects/{code}_EEF")
    node(f"{code}_EEF_Button", "Button", f"Effects/{code}_EEF")

out = sys.stdout
out.write(f'[gd_scene load_steps=2 format=2]\n\n[ext_resource path="res://tavrin_card.gd" type="Script" id=1]\n\n')
for name, kind, parent, props in nodes:
    if name == "Belt":
        cards = ", ".join(f'NodePath("Deck/Slots/{c}_Card")' for _, c in codes)
        sounds = ", ".join(f'NodePath("Sounds/{c}_Sound")' for _, c in codes)
        effects = ", ".join(f'NodePath("Effects/{c}_EEF")' for _, c in codes)
        out.write(f'[node name="Belt" type="Control"]\nscript = ExtResource( 1 )\n'
                  f'cards = [ {cards} ]\nsounds = [ {sounds} ]\neffects = [ {effects} ]\n\n')
        continue
    out.write(f'[node name="{name}" type="{kind}" parent="{parent}"]\n')
    for key, value in props.items():
        out.write(f"{key} = {value}\n")
    out.write("\n")
for source, target in connections:
    out.write(f'[connection signal="pressed" from="{source}" to="{target}" method="_on_pick_pressed" '
              f'binds= [ "{source.rsplit("/", 1)[1][:-5]}" ]]\n')
sys.stderr.write(f"{len(nodes)} nodes\n")
