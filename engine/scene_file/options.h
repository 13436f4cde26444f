// SPDX-License-Identifier: MIT
#pragma once
// How the loader reads a scene file: the rosters it may repeat templates over, how strict it is,
// where it looks for pictures and clips, and the limits that keep outside input from running away.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_file/problem.h"
#include "engine/scene_file/roster_table.h"

namespace toydeck::scene_file {

// Far beyond any real scene (the belt scene has under 2,000 objects), low enough that a hostile
// or broken file fails fast with a message instead of exhausting memory or the stack.
struct Limits {
  std::size_t max_file_bytes = 8u << 20;   // 8 MiB
  std::size_t max_yaml_depth = 256;        // nested sequences and mappings
  std::size_t max_yaml_nodes = 2'000'000;  // after aliases are followed and templates expanded
  std::size_t max_text_bytes = 64u << 20;  // of all text, after aliases and templates: 64 MiB
  std::size_t max_object_depth = 64;       // objects inside objects
  std::size_t max_objects = 20'000;        // objects in one scene, templates expanded
  std::size_t max_template_nesting = 16;   // templates used inside templates
  std::size_t max_errors = 100;            // reported per file before giving up
  std::size_t max_listed_scenes = 100;     // names in the scene list
};

// Where compiled plans are kept between runs (plan_cache.h), so that a scene's first load reads
// its plan instead of its YAML.
struct PlanCacheOptions {
  std::filesystem::path folder;  // empty: no cache, every load reads its file
  // The program's version, part of every key: a new build never takes an older build's plans.
  std::string version;
  // Receives why a cache file was ignored or could not be written; the load goes on regardless.
  std::function<void(const std::string&)> on_note;
  // The plans kept in all: past it, the ones taken longest ago go when a new one is written.
  std::uintmax_t max_bytes = 256u << 20;
};

struct LoadOptions {
  // The rosters `repeat:` may name, keyed by table name ("main", "gun").
  std::map<std::string, RosterTable, std::less<>> rosters;
  // Unresolved reference names are errors rather than warnings.
  bool strict = false;
  // Check that every picture and clip a scene names exists. Pictures are relative to the scenes
  // folder; clips to `clip_folder` (the scenes folder when empty).
  bool check_files = true;
  std::filesystem::path clip_folder;
  // False where no clips were made (a build without the speech tools): the scenes load and play
  // silent instead of failing on every clip they name.
  bool check_clips = true;
  Limits limits;
  // What `check` decodes besides opening: each returns why the file is not a picture (or a
  // clip) it can show (or play), "" when it is. Unset, files are only opened.
  std::function<std::string(const std::filesystem::path&)> decode_picture;
  std::function<std::string(const std::filesystem::path&)> decode_clip;
  // The component types that give a scene its Back key (`check` warns of a scene that has none of
  // them and no button that loads another scene); empty, that rule is not run.
  std::vector<std::string> way_back_types;
  // Keep where each value stands (LoadResult::places), for what `check` says of it; a load that
  // builds a scene needs none of it.
  bool keep_places = false;
  // The scene the app opens first: `check` warns of a listed scene that no button or event of a
  // scene reached from it loads. Empty, that rule is not run.
  std::string start_scene;
  // Receives each warning of a scene build run by the runtime (unresolved names and the like).
  std::function<void(const Problem&)> on_warning;
  // Receives the problems of a scene that the runtime was asked to enter and that did not load
  // (its errors; under `strict` its warnings too), before the runtime reports `scene_load` and
  // keeps the scene it has: for a window to show them.
  std::function<void(std::string_view scene, const std::vector<Problem>&)> on_failure;
  // Used by SceneLoader::load only (a scene's first visit); SceneLoader::reload (live reload,
  // checking) always reads the file.
  PlanCacheOptions plan_cache;
  // Once set, the load stops at its next object or template use and gives no plan
  // (LoadResult::cancelled): a background compile asked to stop. Null: it always finishes.
  const std::atomic<bool>* cancel = nullptr;
};

}  // namespace toydeck::scene_file
