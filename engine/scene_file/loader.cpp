// SPDX-License-Identifier: MIT
#include "engine/scene_file/loader.h"

#include <fstream>
#include <new>
#include <system_error>

#include "engine/audio/clip_folders.h"
#include "engine/regular_file.h"
#include "engine/scene_file/1_read_yaml.h"
#include "engine/scene_file/2_expand_templates.h"
#include "engine/scene_file/3_read_objects.h"
#include "engine/scene_file/4_compile.h"
#include "engine/scene_file/asset_paths.h"
#include "engine/scene_file/plan_cache.h"
#include "engine/scene_file/values.h"

namespace toydeck::scene_file {

namespace {

// The file's top level: `templates:` (optional) and `objects:`.
std::optional<ScenePlan> run_stages(std::string_view text, const TypeRegistry& types,
                                    const LoadOptions& options, const std::filesystem::path& folder,
                                    Problems& problems, ScenePlaces& places) {
  std::optional<Node> root = read_yaml(text, options.limits, problems);
  if (!root) return std::nullopt;
  ValueReader r(problems, "");
  // An empty file parses to a null root; testing for it before `mapping` gives it a message of its
  // own instead of one about a wrong type.
  if (root->is_null()) {
    r.error(root->at, "the file is empty; a scene file is a mapping with objects: [...]");
    return std::nullopt;
  }
  if (!r.mapping(*root, "scene file", {"templates", "objects"})) return std::nullopt;
  const Node* objects = root->find("objects");
  // A missing list is only reported here. The return comes from the `has_errors` test below, which
  // must stay ahead of `*objects`: the pointer is null in that case.
  if (!objects) r.error(root->at, "a scene file needs objects: [...]");
  if (problems.has_errors()) return std::nullopt;

  std::optional<Node> expanded =
      expand_templates(root->find("templates"), *objects, options, problems);
  if (!expanded) return std::nullopt;
  // The expanded tree goes into shared ownership before it is read, so the reader receives both
  // the list and a handle that can keep its nodes alive.
  auto tree = std::make_shared<const Node>(std::move(*expanded));
  SceneDocument doc = read_objects(tree, *tree, problems);
  if (options.keep_places) {
    // One place is stored per object, in the order of `doc.objects`, so the same index serves both
    // lists.
    places.objects.reserve(doc.objects.size());
    for (const ObjectDecl& o : doc.objects) places.objects.push_back(o.ui_at);
  }
  // A wrong value leaves the rest of its object as written: compiling goes on, so one run names
  // what every stage finds (a missing picture as well as a bad colour). Only an object left out
  // would make its references name nothing, mistakes that are not the author's.
  if (problems.full() || (problems.has_errors() && doc.objects_left_out)) return std::nullopt;

  // Both folders stay unset when file checks are off or no scenes folder was given; with
  // `check_clips` off, only the picture folder is set.
  AssetFolders folders;
  if (options.check_files && !folder.empty()) {
    folders.images = folder;
    if (options.check_clips) folders.clips = audio::clip_folders(folder, options.clip_folder);
  }
  return compile_scene(doc, types, folders, problems, options.keep_places ? &places : nullptr);
}

}  // namespace

// Taking the list by value lets `load_text` move its problems in and get them back without a copy.
std::vector<Problem> as_errors(std::vector<Problem> problems) {
  for (Problem& p : problems) p.severity = Severity::Error;
  return problems;
}

namespace {

// The bytes of `file` read in one go, at most options.limits.max_file_bytes; nothing when it
// cannot be read, and the error in `failed`.
std::optional<std::string> read_scene_bytes(const std::filesystem::path& file,
                                            const LoadOptions& options, LoadResult& failed) {
  // Line and column are 0 because these failures concern the file as a whole. Returning
  // `std::nullopt` lets each check report and leave in one statement.
  auto fail = [&](std::string message) {
    failed.problems.push_back({Severity::Error, file.string(), 0, 0, "", std::move(message)});
    return std::nullopt;
  };
  if (const std::string why = not_a_readable_file(file); !why.empty())
    return fail(why == "no such file" ? "no such scene file" : why);
  std::error_code ec;
  // The size is asked for first so the message can state it: at the default limit of 8 MiB,
  // 8388608 bytes pass and 8388609 are refused. The read below gets the limit again, since the
  // file can grow in between.
  std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return fail("cannot read the file: " + ec.message());
  if (size > options.limits.max_file_bytes)
    return fail("the file is " + std::to_string(size) + " bytes; a scene file may hold " +
                std::to_string(options.limits.max_file_bytes) + " bytes at most");
  // Read through a descriptor that never waits: a pipe put in the file's place is refused.
  FileBytes read = read_regular_file(file, options.limits.max_file_bytes);
  if (!read.error.empty()) return fail("cannot read the file: " + read.error);
  return std::string(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
}

// The folder pictures of a scene file are looked up in: the file's own.
std::filesystem::path scenes_folder_of(const std::filesystem::path& file) {
  // A bare "belt.yaml" has an empty parent, and an empty folder would make `run_stages` skip the
  // picture and clip checks, so "." stands in for it.
  return file.parent_path().empty() ? "." : file.parent_path();
}

}  // namespace

// Works on a copy, so the original keeps its callbacks. `on_failure` is not cleared, and the copy
// points to the same type registry, which must outlive it too.
SceneLoader SceneLoader::quiet() const {
  SceneLoader quiet = *this;
  quiet.options_.plan_cache.on_note = nullptr;
  quiet.options_.on_warning = nullptr;
  return quiet;
}

// Only the pointer is stored: the flag must live as long as any load made through the returned
// loader or a copy of it.
SceneLoader SceneLoader::cancelled_by(const std::atomic<bool>* flag) const {
  SceneLoader cancellable = *this;
  cancellable.options_.cancel = flag;
  return cancellable;
}

SceneLoader SceneLoader::keeping_places() const {
  SceneLoader keeping = *this;
  keeping.options_.keep_places = true;
  return keeping;
}

LoadResult SceneLoader::load_text(std::string_view text, const std::string& file,
                                  const std::filesystem::path& scenes_folder) const {
  Problems problems(file, options_.limits.max_errors);
  // Set before the first stage runs, so that all of them work with the same cancellable
  // `problems`.
  problems.cancel_on(options_.cancel);
  std::optional<ScenePlan> plan;
  ScenePlaces places;
  try {
    plan = run_stages(text, *types_, options_, scenes_folder, problems, places);
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes an ordinary error of this file, placed at 1:1 for want of a
    // better position. Other exceptions pass through to the caller.
    plan.reset();
    problems.error({1, 1}, "", "out of memory while reading the scene");
  }
  LoadResult out;
  // Tested before the problems are taken: a stopped load drops whatever it had found, so a caller
  // can tell "stopped" from "faulty".
  if (problems.cancelled()) {
    out.cancelled = true;
    return out;
  }
  out.problems = problems.take();
  // Must come before the count below. With one warning and no errors, a strict load counts 1 and
  // gives no `plan`; otherwise it counts 0 and does.
  if (options_.strict) out.problems = as_errors(std::move(out.problems));
  if (plan && count_errors(out.problems) == 0) {
    out.plan = std::make_shared<const ScenePlan>(std::move(*plan));
    out.places = std::move(places);
  } else if (plan && options_.keep_places) {
    // Compiling can yield a plan alongside errors. It goes into a separate field so that a caller
    // testing `plan` never takes it for a usable one.
    out.flawed_plan = std::make_shared<const ScenePlan>(std::move(*plan));
    out.places = std::move(places);
  }
  return out;
}

LoadResult SceneLoader::load(const SceneListEntry& entry) const {
  return read_listed(entry, uses_plan_cache(options_));
}

LoadResult SceneLoader::reload(const SceneListEntry& entry) const {
  // False rules out both halves of the cache work: no kept plan is looked up, and the fresh one is
  // not stored.
  return read_listed(entry, false);
}

LoadResult SceneLoader::read_listed(const SceneListEntry& entry, bool through_plan_cache) const {
  if (std::string missing = missing_file(list_.folder, entry.file); !missing.empty()) {
    LoadResult out;
    // Reported at the entry's line in the list file, since that is where the name to correct is
    // written.
    out.problems.push_back(
        {Severity::Error, list_.list_file.string(), entry.at.line, entry.at.column, "",
         "scene " + entry.name + ": \"" + entry.file.generic_string() + "\": " + missing});
    return out;
  }
  const std::filesystem::path file = list_.path_of(entry);
  LoadResult failed;
  std::optional<std::string> text = read_scene_bytes(file, options_, failed);
  if (!text) return failed;
  const std::filesystem::path folder = scenes_folder_of(file);
  if (!through_plan_cache) return load_text(*text, file.string(), folder);
  // The lookup is made with the text just read, so the file is read even when its plan is kept; a
  // hit saves the parsing and compiling.
  KeptPlan kept = find_kept_plan(*text, file.string(), folder, *types_, options_);
  if (kept.plan) return std::move(*kept.plan);
  LoadResult loaded = load_text(*text, file.string(), folder);
  // Stored under the key the lookup returned for this same text. Failed, cancelled and flawed
  // loads have a null `plan` and are not kept.
  if (loaded.plan) keep_plan(kept.key, loaded, folder, options_);
  return loaded;
}

}  // namespace toydeck::scene_file
