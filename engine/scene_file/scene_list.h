// SPDX-License-Identifier: MIT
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

// Loads a listed scene's file, refusing one that a symbolic link puts outside the scenes folder;
// through the plan cache (plan_cache.h) when asked and options.plan_cache has a folder.
LoadResult load_listed_scene(const SceneList& list, const SceneListEntry& entry,
                             const TypeRegistry& types, const LoadOptions& options,
                             bool through_plan_cache = false);

struct CachedScene;

// The scenes registered with a runtime and the plans read so far, so that a changed file can be
// read again while the app runs (live reload).
class RegisteredScenes {
 public:
  explicit RegisteredScenes(std::shared_ptr<const LoadOptions> options, const TypeRegistry& types)
      : options_(std::move(options)), types_(&types) {}

  // Reads the scene's file again. Without errors its plan is replaced, so the next visit builds
  // the new content, and the file's warnings are returned; with errors the plan in use stays and
  // the errors are returned. An unknown name returns an error.
  std::vector<Problem> reread(std::string_view name);
  // Drops a scene's plan: its next visit reads the file.
  void forget(std::string_view name);
  // The plan a scene's visits build; null before its first visit or for an unknown name.
  std::shared_ptr<const ScenePlan> plan_of(std::string_view name) const;
  // The file a scene is read from; empty for an unknown name.
  std::filesystem::path file_of(std::string_view name) const;
  std::vector<std::string> names() const;
  const LoadOptions& options() const { return *options_; }

 private:
  friend std::shared_ptr<RegisteredScenes> register_scenes(Runtime&, const SceneList&, LoadOptions);
  std::shared_ptr<CachedScene> find(std::string_view name) const;

  std::shared_ptr<const LoadOptions> options_;
  const TypeRegistry* types_;
  std::vector<std::pair<std::string, std::shared_ptr<CachedScene>>> scenes_;
};

// Registers every listed scene with runtime.add_scene. A scene's file is read, expanded and
// compiled the first time it is entered (or its plan read from the plan cache, when
// options.plan_cache has a folder); later entries build it again from that cached plan, so
// re-entering reads and parses nothing. A scene with errors (or, under options.strict, with
// warnings) throws from its build: the runtime reports `scene_load` and keeps its current scene.
// Warnings go to options.on_warning: the file's once, the unresolved names on every build.
std::shared_ptr<RegisteredScenes> register_scenes(Runtime& runtime, const SceneList& list,
                                                  LoadOptions options);

}  // namespace toydeck::scene_file
