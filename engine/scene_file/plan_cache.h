// SPDX-License-Identifier: MIT
#pragma once
// The plan cache: a scene file's compiled plan kept on disk between runs, so that a scene's
// first load reads a compact plan (plan_file.h) instead of parsing, expanding and compiling its
// YAML. A cache file is named by a hash of everything its plan was made from: the scene file's
// bytes and path; the options that change what loading gives (strictness, the file and clip
// checks, the clip folder, the limits, every roster's content) and the program's version. Any
// change names another file, so an old plan is never taken for new content. Beside the plan the
// file keeps a stamp of the folders its pictures and clips were found (or missed) in, at any
// depth: a picture or clip added, removed or moved there makes the next load read the scene file
// again, and a file anywhere else changes nothing.
//
// A cache file that is cut short, damaged, of another version or made for another key is
// ignored with a note and replaced; a cache folder that cannot be written is skipped with a
// note. Files are written whole under a temporary name and renamed into place, so a process
// never reads half of what another writes. A plan no load has taken for 30 days is removed the
// next time a plan is written, and past 256 MiB of plans in all the ones taken longest ago go.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component_type.h"
#include "engine/scene_file/loader.h"
#include "engine/scene_file/options.h"

namespace toydeck::scene_file {

// The key of loading `text`, read from `file` in `scenes_folder`, with `options`.
std::uint64_t plan_key(std::string_view text, const std::string& file,
                       const std::filesystem::path& scenes_folder, const LoadOptions& options);

// A cache file's bytes: the plan file (plan_file.h) of `plan` and `warnings` under `key`, then the
// stamp of the folders its pictures and clips are found in below `scenes_folder` now.
std::string cache_file_bytes(const ScenePlan& plan, const std::vector<Problem>& warnings,
                             std::uint64_t key, const std::filesystem::path& scenes_folder,
                             const LoadOptions& options);

// Where the plan of `key` is kept in `folder`.
std::filesystem::path plan_cache_file(const std::filesystem::path& folder, std::uint64_t key);

// Whether loads with `options` go through the cache: it has a folder and no decoders are set (a
// check decodes every picture and clip, which a kept plan would skip).
inline bool uses_plan_cache(const LoadOptions& options) {
  return !options.plan_cache.folder.empty() && !options.decode_picture && !options.decode_clip;
}

// What the cache in options.plan_cache.folder holds for loading `text` (see plan_key): the key,
// and the plan kept for it with its warnings; no plan when there is none yet, or, with a note,
// when the file there cannot be used.
struct KeptPlan {
  std::uint64_t key = 0;
  std::optional<LoadResult> plan;
};
KeptPlan find_kept_plan(std::string_view text, const std::string& file,
                        const std::filesystem::path& scenes_folder, const TypeRegistry& types,
                        const LoadOptions& options);

// Keeps a plan loaded without errors under `key`; a note says so when the folder cannot take it.
void keep_plan(std::uint64_t key, const LoadResult& loaded,
               const std::filesystem::path& scenes_folder, const LoadOptions& options);

}  // namespace toydeck::scene_file
