// SPDX-License-Identifier: MIT
#pragma once
// Loading one scene file: read (with the size and nesting limits), expand its templates over the
// rosters, read the objects, compile them against the component types. The result is the plan
// that building the scene uses, as often as the scene is entered.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component_type.h"
#include "engine/scene_file/options.h"
#include "engine/scene_file/plan.h"
#include "engine/scene_file/problem.h"

namespace toydeck::scene_file {

struct LoadResult {
  std::shared_ptr<const ScenePlan> plan;  // null when there is an error
  std::vector<Problem> problems;          // errors and warnings, in file order of discovery
};

// `file` names the text in problems. Pictures and clips are looked up below `scenes_folder`
// (and options.clip_folder); with an empty folder only their paths are checked. Under
// options.strict every warning is an error.
LoadResult load_scene_text(std::string_view text, const std::string& file,
                           const TypeRegistry& types, const LoadOptions& options,
                           const std::filesystem::path& scenes_folder = {});

// Reads `file` (at most options.limits.max_file_bytes); its folder is the scenes folder.
LoadResult load_scene_file(const std::filesystem::path& file, const TypeRegistry& types,
                           const LoadOptions& options);

// The bytes of `file` read in one go, at most options.limits.max_file_bytes; nothing when it
// cannot be read, and the error in `failed`.
std::optional<std::string> read_scene_bytes(const std::filesystem::path& file,
                                            const LoadOptions& options, LoadResult& failed);
// The folder pictures of a scene file are looked up in: the file's own.
std::filesystem::path scenes_folder_of(const std::filesystem::path& file);

// The same problems with every warning made an error (what strict means).
std::vector<Problem> as_errors(std::vector<Problem> problems);

}  // namespace toydeck::scene_file
