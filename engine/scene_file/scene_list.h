#pragma once
// The scene list, `scenes/scenes.yaml`: scene names and the files that hold them, relative to the
// list's folder. The runtime loads scenes by these names only, never by path.
//
//   scenes:
//     Menu: menu.yaml
//     Belt: belt.yaml
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene_file/loader.h"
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
};

// Reads the list. Entries whose file is absolute or leaves the scenes folder are refused (scene
// content is outside input) and left out; every problem goes to `problems`.
SceneList load_scene_list(const std::filesystem::path& list_file, std::vector<Problem>& problems,
                          const Limits& limits = {});

// Loads a listed scene's file, refusing one that a symbolic link puts outside the scenes folder.
LoadResult load_listed_scene(const SceneList& list, const SceneListEntry& entry,
                             const TypeRegistry& types, const LoadOptions& options);

// Registers every listed scene with runtime.add_scene. A scene's file is read, expanded and
// compiled the first time it is entered; later entries build it again from that cached plan, so
// re-entering reads and parses nothing. A scene with errors (or, under options.strict, with
// warnings) throws from its build: the runtime reports `scene_load` and keeps its current scene.
// Warnings go to options.on_warning: the file's once, the unresolved names on every build.
void register_scenes(Runtime& runtime, const SceneList& list, LoadOptions options);

}  // namespace toydeck::scene_file
