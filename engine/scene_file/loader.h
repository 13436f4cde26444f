// SPDX-License-Identifier: MIT
#pragma once
// Loading scene files: each read (with the size and nesting limits), its templates expanded over
// the rosters, its objects read and compiled against the component types. The result is the
// plan that building the scene uses, as often as the scene is entered.
//
// A SceneLoader is made once with everything loading needs (the component types, the options,
// the scene list) and then asked for listed scenes: `load` for a scene's first visit, through
// the plan cache when the options name one (plan_cache.h); `reload` to read the file anew
// whatever the cache holds (live reload, checking).
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component_type.h"
#include "engine/scene_file/options.h"
#include "engine/scene_file/plan.h"
#include "engine/scene_file/problem.h"
#include "engine/scene_file/scene_list.h"

namespace toydeck::scene_file {

struct LoadResult {
  std::shared_ptr<const ScenePlan> plan;  // null when there is an error
  std::vector<Problem> problems;          // errors and warnings, in file order of discovery
  bool cancelled = false;                 // options.cancel stopped it: no plan, no problems
  // Under options.keep_places, for a file with errors that got as far as compiling: its plan as
  // far as it compiled, for the check of its pictures and clips; never built.
  std::shared_ptr<const ScenePlan> flawed_plan;
  // Read from the file (not the plan cache) under options.keep_places: where its values stand.
  ScenePlaces places;
};

class SceneLoader {
 public:
  // `types` must outlive the loader. Pictures are looked up beside each scene file, clips below
  // options.clip_folder too; under options.strict every warning is an error.
  SceneLoader(const TypeRegistry& types, LoadOptions options, SceneList list = {})
      : types_(&types), options_(std::move(options)), list_(std::move(list)) {}

  // A listed scene's plan: the plan cache's when it holds a sound one for exactly this content,
  // else the file read and compiled (and, without errors, its plan kept in the cache). A file
  // that a symbolic link puts outside the scenes folder is refused. Without a cache folder, or
  // with decoders set (a check decodes every picture and clip), the same as reload.
  LoadResult load(const SceneListEntry& entry) const;
  // A listed scene's file read and compiled anew, the plan cache left alone.
  LoadResult reload(const SceneListEntry& entry) const;
  // A scene's text already in hand; `file` names it in problems, its pictures are looked up
  // below `scenes_folder` (only their paths are checked when it is empty).
  LoadResult load_text(std::string_view text, const std::string& file,
                       const std::filesystem::path& scenes_folder = {}) const;

  // The same loader with no one told of its warnings and cache notes: for loading ahead of a
  // visit, whose own load gives them.
  SceneLoader quiet() const;
  // The same loader, its loads stopped once `flag` is set (LoadOptions::cancel).
  SceneLoader cancelled_by(const std::atomic<bool>* flag) const;
  // The same loader, keeping where each value stands (LoadOptions::keep_places).
  SceneLoader keeping_places() const;

  const SceneList& list() const { return list_; }
  const LoadOptions& options() const { return options_; }
  const TypeRegistry& types() const { return *types_; }

 private:
  LoadResult read_listed(const SceneListEntry& entry, bool through_plan_cache) const;

  const TypeRegistry* types_;
  LoadOptions options_;
  SceneList list_;
};

// The same problems with every warning made an error (what strict means).
std::vector<Problem> as_errors(std::vector<Problem> problems);

}  // namespace toydeck::scene_file
