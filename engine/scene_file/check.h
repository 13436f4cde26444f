#pragma once
// Validating scenes without running them: each file read, expanded and compiled, then built into
// a scratch scene so that the names which resolve to nothing are found as a load would find them.
// `toydeck check [SCENE…] [--strict]` is check_scenes().
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/component_type.h"
#include "engine/scene_file/options.h"
#include "engine/scene_file/problem.h"
#include "engine/scene_file/scene_list.h"

namespace toydeck::scene_file {

// Every problem of one listed scene. Under options.strict, warnings are errors.
std::vector<Problem> check_scene(const SceneList& list, const SceneListEntry& entry,
                                 const TypeRegistry& types, const LoadOptions& options);

// Checks the scenes named in `names` (every listed scene when empty), prints each problem as
// `file:line:column: path: message` and a summary line to `out`, and returns the exit code:
// 0 without errors, 1 with any (an unknown scene name or a broken list included).
int check_scenes(const std::filesystem::path& list_file, const std::vector<std::string>& names,
                 const TypeRegistry& types, const LoadOptions& options, std::ostream& out);

}  // namespace toydeck::scene_file
