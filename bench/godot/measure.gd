# SPDX-License-Identifier: MIT
# Times the belt scene headless, as compare.sh asks: its load from the text scene (cold: parsed
# anew each time) and from its compiled binary form on disk (cached, written to
# $TOYDECK_GODOT_SCRATCH first), the card walk with one card in, and an idle frame of the engine's
# main loop with the scene in it (the process's CPU time over 3,000 frames, from /proc, since the
# loop also sleeps). Prints one line a figure, in microseconds: `NAME US NODES`; the loads and the
# walk are medians of five runs.
extends SceneTree

const RUNS = 5
var _nodes = 0
var _frames = 0
var _cpu_start = 0
var _scene = null


func _median(values):
	values.sort()
	return values[values.size() / 2]


func _count(node):
	var n = 1
	for child in node.get_children():
		n += _count(child)
	return n


func _timed_load(path):
	var start = OS.get_ticks_usec()
	var packed = ResourceLoader.load(path, "", true)
	var scene = packed.instance()
	var took = OS.get_ticks_usec() - start
	scene.free()
	return took


func _init():
	var cold = []
	for i in range(RUNS):
		cold.append(_timed_load("res://belt.tscn"))
	var compiled = OS.get_environment("TOYDECK_GODOT_SCRATCH") + "/belt.scn"
	ResourceSaver.save(compiled, ResourceLoader.load("res://belt.tscn"))
	var cached = []
	for i in range(RUNS):
		cached.append(_timed_load(compiled))

	_scene = ResourceLoader.load("res://belt.tscn").instance()
	root.add_child(_scene)
	_nodes = _count(_scene)
	print("load_cold ", _median(cold), " ", _nodes)
	print("load_cached ", _median(cached), " ", _nodes)


func _idle(_delta):
	_frames += 1
	if _frames == 2:  # ready by now: put one card in and time the walk
		_scene.get_node("Deck/Slots/T01_02_Card").show()
		var walks = []
		for run in range(RUNS):
			var start = OS.get_ticks_usec()
			for i in range(1000):
				_scene.Driver()
			walks.append((OS.get_ticks_usec() - start) / 1000.0)
		print("walk ", _median(walks), " 269")
		_cpu_start = _cpu_us()
	elif _frames == 2 + 3000:
		print("idle_frame ", (_cpu_us() - _cpu_start) / 3000.0, " ", _nodes)
		quit()
	return false


# This process's CPU time (user and system) so far, in microseconds.
func _cpu_us():
	var f = File.new()
	f.open("/proc/self/stat", File.READ)
	var fields = f.get_line().split(")")[1].split(" ")
	f.close()
	# After the name: state is field 1, utime 12 and stime 13, in clock ticks of 10 ms.
	return (int(fields[12]) + int(fields[13])) * 10000
