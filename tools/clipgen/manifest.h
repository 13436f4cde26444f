// SPDX-License-Identifier: MIT
#pragma once
// The whole clip manifest, made from the scene folder's names and recipes:
//   cards/belt.yaml   cards, heroes        sounds/belt.yaml   the belt's recipes
//   cards/gun.yaml    cards                sounds/gun.yaml    the gun's recipes
//                                          sounds/ui.yaml     the UI sounds
// Every clip the scenes play is in it once, belt first, then gun, then UI.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/clipgen/clip.h"

namespace toydeck::clipgen {

// Throws InputError, naming file and line, for a missing or malformed file or a missing name.
std::vector<Clip> make_manifest(const std::filesystem::path& scene_folder);

// The manifest file's text: one line per clip (see clip.h), spoken by `engine` where a voice
// has a Festival voice.
std::string manifest_text(const std::vector<Clip>& clips, SpeechEngine engine);

}  // namespace toydeck::clipgen
