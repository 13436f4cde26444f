// SPDX-License-Identifier: MIT
#pragma once
// The listed scenes registered with a runtime by name, each loaded by the SceneLoader the first
// time it is entered and built again from that plan on later visits, so that re-entering reads
// and parses nothing; a changed file can be read again while the app runs (live reload).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene_file/compile_once.h"
#include "engine/scene_file/loader.h"

namespace toydeck::scene_file {

struct CachedScene;

class RegisteredScenes {
 public:
  explicit RegisteredScenes(std::shared_ptr<const SceneLoader> loader)
      : loader_(std::move(loader)) {}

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
  const LoadOptions& options() const { return loader_->options(); }
  // Every first load goes through this, so that a background compile of the same scene (the
  // warm-up) is taken over rather than repeated.
  const std::shared_ptr<CompileOnce>& compiles() const { return compiles_; }

 private:
  friend std::shared_ptr<RegisteredScenes> register_scenes(Runtime&, SceneLoader);
  std::shared_ptr<CachedScene> find(std::string_view name) const;

  std::shared_ptr<const SceneLoader> loader_;
  std::shared_ptr<CompileOnce> compiles_ = std::make_shared<CompileOnce>();
  std::vector<std::pair<std::string, std::shared_ptr<CachedScene>>> scenes_;
};

// Registers every scene of the loader's list with runtime.add_scene; the loader's types are the
// runtime's. A scene is loaded when first entered (loader.load, so through the plan cache when
// the options name one). A scene with errors (or, under options.strict, with warnings) throws
// from its build: the runtime reports `scene_load` and keeps its current scene. Warnings go to
// options.on_warning: the file's once, the unresolved names on every build.
std::shared_ptr<RegisteredScenes> register_scenes(Runtime& runtime, SceneLoader loader);

}  // namespace toydeck::scene_file
