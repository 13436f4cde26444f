// SPDX-License-Identifier: MIT
#include "engine/scene_file/registered_scenes.h"

#include "engine/scene_file/5_build.h"

namespace toydeck::scene_file {

// One listed scene and, once read, its plan.
struct CachedScene {
  SceneListEntry entry;
  // Null until a load succeeds, and again after forget. Being shared, a plan that plan_of has
  // handed out stays whole when this one is replaced.
  std::shared_ptr<const ScenePlan> plan;
};

namespace {

void warn(const LoadOptions& options, const std::vector<Problem>& problems) {
  if (!options.on_warning) return;
  for (const Problem& p : problems)
    if (p.severity == Severity::Warning) options.on_warning(p);
}

[[noreturn]] void fail(const LoadOptions& options, std::string_view scene,
                       std::vector<Problem> problems) {
  // Must come before the throw, which moves the problems into the exception and would leave the
  // callback an empty list.
  if (options.on_failure) options.on_failure(scene, problems);
  throw SceneFileError(std::move(problems));
}

}  // namespace

std::shared_ptr<CachedScene> RegisteredScenes::find(std::string_view name) const {
  for (const auto& [n, cached] : scenes_)
    if (n == name) return cached;
  return nullptr;
}

std::vector<Problem> RegisteredScenes::reread(std::string_view name) {
  std::shared_ptr<CachedScene> cached = find(name);
  if (!cached)
    return {{Severity::Error, "", 0, 0, "", "no scene named '" + std::string(name) + "'"}};
  LoadResult loaded = loader_->reload(cached->entry);
  // Turning warnings into errors before the count makes a strict reread that gives only warnings
  // keep the plan in use, just as a real error does.
  if (options().strict) loaded.problems = as_errors(std::move(loaded.problems));
  if (loaded.plan && count_errors(loaded.problems) == 0) cached->plan = loaded.plan;
  return loaded.problems;
}

std::vector<std::string> RegisteredScenes::names() const {
  std::vector<std::string> out;
  for (const auto& [name, cached] : scenes_) out.push_back(name);
  return out;
}

void RegisteredScenes::forget(std::string_view name) {
  if (std::shared_ptr<CachedScene> cached = find(name)) cached->plan = nullptr;
}

std::shared_ptr<const ScenePlan> RegisteredScenes::plan_of(std::string_view name) const {
  std::shared_ptr<CachedScene> cached = find(name);
  return cached ? cached->plan : nullptr;
}

std::filesystem::path RegisteredScenes::file_of(std::string_view name) const {
  std::shared_ptr<CachedScene> cached = find(name);
  return cached ? loader_->list().path_of(cached->entry) : std::filesystem::path{};
}

std::shared_ptr<RegisteredScenes> register_scenes(Runtime& runtime, SceneLoader loader) {
  auto shared = std::make_shared<const SceneLoader>(std::move(loader));
  auto registered = std::make_shared<RegisteredScenes>(shared);
  for (const SceneListEntry& entry : shared->list().scenes) {
    auto cached = std::make_shared<CachedScene>(CachedScene{entry, nullptr});
    registered->scenes_.emplace_back(entry.name, cached);
    // The callback holds the cached scene, the loader and the compiles by shared pointer, not the
    // RegisteredScenes itself, so entering a scene works even after the caller drops that object.
    // Since both share one CachedScene, a plan replaced by reread or cleared by forget is what the
    // next visit sees.
    runtime.add_scene(entry.name, [cached, shared, compiles = registered->compiles_](Scene& scene) {
      const LoadOptions& options = shared->options();
      if (!cached->plan) {
        LoadResult loaded =
            compiles->run(cached->entry.name, [&] { return shared->load(cached->entry); });
        if (!loaded.plan) fail(options, cached->entry.name, std::move(loaded.problems));
        warn(options, loaded.problems);
        // Kept before the build, so a strict failure below does not cost another load: the next
        // visit goes straight to build_scene. The file's warnings are given inside this branch,
        // hence once for each load, while those of the build come at each visit.
        cached->plan = loaded.plan;
      }
      std::vector<Problem> warnings = build_scene(*cached->plan, scene);
      if (options.strict && !warnings.empty())
        fail(options, cached->entry.name, as_errors(std::move(warnings)));
      warn(options, warnings);
    });
  }
  return registered;
}

}  // namespace toydeck::scene_file
