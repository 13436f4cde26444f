// SPDX-License-Identifier: MIT
#pragma once
// What `check` finds about the scene list as a whole, once every scene has been read: a listed
// scene that a person can never get to from the first scene, and a scene file in the scenes
// folder that the list does not name (so nothing ever loads it). Both are warnings.
#include <map>
#include <string>
#include <vector>

#include "engine/scene_file/problem.h"
#include "engine/scene_file/scene_list.h"

namespace toydeck::scene_file {

// The scenes each listed scene loads (its buttons, animation events and search), by scene name;
// a scene that did not load has no entry, and nothing is said of what it alone might reach.
using SceneLinks = std::map<std::string, std::vector<std::string>, std::less<>>;

// Each listed scene that no chain of loads from `start` reaches, at its line of the list.
std::vector<Problem> unreachable_scenes(const SceneList& list, const std::string& start,
                                        const SceneLinks& links);

// Each YAML file below the list's folder that holds a scene (a line that starts with `objects:`)
// and that the list neither names nor is.
std::vector<Problem> unlisted_scene_files(const SceneList& list);

}  // namespace toydeck::scene_file
