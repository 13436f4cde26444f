// SPDX-License-Identifier: MIT
#pragma once
// Validating scenes without running them: each file read, expanded and compiled, then built into
// a scratch scene so that the names which resolve to nothing are found as a load would find them.
// `toydeck check [SCENE…] [--strict]` is check_scenes().
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene_file/loader.h"
#include "engine/scene_file/options.h"
#include "engine/scene_file/problem.h"
#include "engine/scene_file/scene_list.h"

namespace toydeck {
class Scene;
}

namespace toydeck::scene_file {

struct CheckContext;

// A rule of the front end's about a built scene (where its controls lie on screen, say), given
// the scene and what it was built from: its findings are warnings, errors under --strict.
using SceneRule = std::function<std::vector<Problem>(Scene& scene, const CheckContext& context)>;

// Every problem of one of the loader's scenes, its file read anew. Under options.strict, warnings
// are errors.
std::vector<Problem> check_scene(const SceneLoader& loader, const SceneListEntry& entry,
                                 const SceneRule& rule = {});

// Checks the loader's scenes named in `names` (every listed scene when empty), prints each
// problem as `file:line:column: path: message` and a summary line to `out`, and returns the exit
// code: 0 without errors, 1 with any (an unknown scene name or a broken list included).
// `list_problems` are what reading the loader's list found; `more` are problems found elsewhere
// by the caller, reported and counted with the rest.
int check_scenes(const SceneLoader& loader, std::vector<Problem> list_problems,
                 const std::vector<std::string>& names, std::ostream& out,
                 const SceneRule& rule = {},
                 const std::function<std::vector<Problem>(const SceneList&)>& more = {});

}  // namespace toydeck::scene_file
