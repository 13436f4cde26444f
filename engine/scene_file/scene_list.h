// SPDX-License-Identifier: MIT
#pragma once
// The scene list, `scenes/scenes.yaml`: scene names and the files that hold them, relative to the
// list's folder. The runtime loads scenes by these names only, never by path.
//
//   scenes:
//     Menu: menu.yaml
//     Belt: belt.yaml
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_file/options.h"
#include "engine/scene_file/problem.h"

namespace toydeck::scene_file {

struct SceneListEntry {
  std::string name;
  std::filesystem::path file;  // relative to the list's folder, in normal form
  Position at;
};

struct SceneList {
  std::filesystem::path list_file;
  std::filesystem::path folder;  // the scenes folder
  std::vector<SceneListEntry> scenes;

  const SceneListEntry* find(std::string_view name) const;
  std::filesystem::path path_of(const SceneListEntry& entry) const { return folder / entry.file; }

  // A list of the one file `file`, named by its stem: for loading a file that no list names
  // (tests, benchmarks).
  static SceneList of_file(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    return {folder / "scenes.yaml", folder, {{file.stem().string(), file.filename(), {}}}};
  }
};

// Reads the list. Entries whose file is absolute or leaves the scenes folder are refused (scene
// content is outside input) and left out; every problem goes to `problems`.
SceneList load_scene_list(const std::filesystem::path& list_file, std::vector<Problem>& problems,
                          const Limits& limits = {});

}  // namespace toydeck::scene_file
