// SPDX-License-Identifier: MIT
#include "engine/scene_file/scene_list.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/scene_file/1_read_yaml.h"
#include "engine/scene_file/5_build.h"
#include "engine/scene_file/asset_paths.h"
#include "engine/scene_file/loader.h"
#include "engine/scene_file/plan_cache.h"
#include "engine/scene_file/values.h"

namespace toydeck::scene_file {

const SceneListEntry* SceneList::find(std::string_view name) const {
  for (const SceneListEntry& e : scenes)
    if (e.name == name) return &e;
  return nullptr;
}

SceneList load_scene_list(const std::filesystem::path& list_file, std::vector<Problem>& problems,
                          const Limits& limits) {
  SceneList list;
  list.list_file = list_file;
  list.folder = list_file.parent_path().empty() ? "." : list_file.parent_path();
  Problems found(list_file.string(), limits.max_errors);
  auto finish = [&] {
    for (Problem& p : found.take()) problems.push_back(std::move(p));
    return list;
  };
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(list_file, ec);
  if (ec) {
    found.error({}, "", "cannot read the scene list: " + ec.message());
    return finish();
  }
  if (size > limits.max_file_bytes) {
    found.error(
        {}, "",
        "the scene list is larger than " + std::to_string(limits.max_file_bytes) + " bytes");
    return finish();
  }
  std::ifstream in(list_file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::optional<Node> root = read_yaml(text.str(), limits, found);
  if (!root) return finish();
  ValueReader r(found, "");
  if (!r.mapping(*root, "scene list", {"scenes"})) return finish();
  const Node* scenes = root->find("scenes");
  if (!scenes || !scenes->is_map()) {
    r.error(root->at, "a scene list is scenes: {NAME: FILE, ...}");
    return finish();
  }
  for (const MapEntry& e : scenes->entries) {
    std::optional<std::string> file = r.text(e.value, "scene " + e.key);
    if (!file) continue;
    std::string why;
    std::optional<std::filesystem::path> normal = inside_folder(*file, why);
    if (e.key.empty()) {
      found.error(e.key_at, "", "a scene name is not empty");
    } else if (!normal) {
      found.error(e.value.at, "",
                  "scene " + e.key + ": \"" + *file + "\": " + why +
                      " (files are relative to the scenes folder)");
    } else {
      list.scenes.push_back({e.key, *normal, e.key_at});
    }
  }
  return finish();
}

LoadResult load_listed_scene(const SceneList& list, const SceneListEntry& entry,
                             const TypeRegistry& types, const LoadOptions& options,
                             bool through_plan_cache) {
  std::string missing = missing_file(list.folder, entry.file);
  if (missing.empty())
    return through_plan_cache ? load_scene_file_cached(list.path_of(entry), types, options)
                              : load_scene_file(list.path_of(entry), types, options);
  LoadResult out;
  out.problems.push_back(
      {Severity::Error, list.list_file.string(), entry.at.line, entry.at.column, "",
       "scene " + entry.name + ": \"" + entry.file.generic_string() + "\": " + missing});
  return out;
}

// One listed scene and, once read, its plan.
struct CachedScene {
  SceneList list;
  SceneListEntry entry;
  std::shared_ptr<const ScenePlan> plan;
};

namespace {

void warn(const LoadOptions& options, const std::vector<Problem>& problems) {
  if (!options.on_warning) return;
  for (const Problem& p : problems)
    if (p.severity == Severity::Warning) options.on_warning(p);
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
  LoadResult loaded = load_listed_scene(cached->list, cached->entry, *types_, *options_);
  if (options_->strict) loaded.problems = as_errors(std::move(loaded.problems));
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
  return cached ? cached->list.path_of(cached->entry) : std::filesystem::path{};
}

std::shared_ptr<RegisteredScenes> register_scenes(Runtime& runtime, const SceneList& list,
                                                  LoadOptions options) {
  auto shared = std::make_shared<const LoadOptions>(std::move(options));
  auto registered = std::make_shared<RegisteredScenes>(shared, runtime.types());
  for (const SceneListEntry& entry : list.scenes) {
    auto cached = std::make_shared<CachedScene>(
        CachedScene{{list.list_file, list.folder, {}}, entry, nullptr});
    registered->scenes_.emplace_back(entry.name, cached);
    runtime.add_scene(entry.name, [cached, shared](Scene& scene) {
      if (!cached->plan) {
        LoadResult loaded =
            load_listed_scene(cached->list, cached->entry, scene.runtime().types(), *shared, true);
        if (!loaded.plan) throw SceneFileError(std::move(loaded.problems));
        warn(*shared, loaded.problems);
        cached->plan = loaded.plan;
      }
      std::vector<Problem> warnings = build_scene(*cached->plan, scene);
      if (shared->strict && !warnings.empty()) throw SceneFileError(as_errors(std::move(warnings)));
      warn(*shared, warnings);
    });
  }
  return registered;
}

}  // namespace toydeck::scene_file
