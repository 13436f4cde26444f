# SPDX-License-Identifier: MIT
# The belt's card reader, as the engine's documentation teaches a script: references exported as
# NodePaths and set in the scene, resolved once when the node is ready; a card button's `pressed`
# signal puts its card in. Driver() is the walk the benchmark times: for each of the 269 cards in
# roster order, a card whose slot is shown has its voice line played and its effect shown.
extends Control

export(Array, NodePath) var cards = []
export(Array, NodePath) var sounds = []
export(Array, NodePath) var effects = []

var _cards = []
var _sounds = []
var _effects = []


func _ready():
	for i in range(cards.size()):
		_cards.append(get_node(cards[i]))
		_sounds.append(get_node(sounds[i]))
		_effects.append(get_node(effects[i]))


func Driver():
	for i in range(_cards.size()):
		if _cards[i].is_visible_in_tree():
			_sounds[i].play()
			_effects[i].show()


func _on_pick_pressed(code):
	get_node("Deck/Slots/" + code + "_Card").show()
