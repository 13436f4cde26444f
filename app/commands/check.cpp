// SPDX-License-Identifier: MIT
#include "app/commands/check.h"

#include <algorithm>
#include <iostream>

#include "app/check/advert_checks.h"
#include "app/check/clip_pack_report.h"
#include "app/content/content.h"
#include "engine/audio/clip.h"
#include "engine/scene_file/check.h"
#include "platform/video/image_cache.h"

namespace toydeck::app {

int run_check(const CheckArgs& args) {
  ContentPaths paths = content_paths(args.scenes_dir, args.clips_dir);
  TypeRegistry types;
  register_all_types(types);
  scene_file::LoadOptions options = load_options(paths, args.strict);
  // Pictures and clips are decoded as drawing and playing would, so a file that only looks
  // right is found now.
  options.decode_picture = [](const std::filesystem::path& file) {
    return platform::picture_problem(file);
  };
  options.decode_clip = [](const std::filesystem::path& file) {
    return audio::load_clip_file(file).error;
  };
  const std::filesystem::path creatives = paths.scenes / "ads" / "creatives.yaml";
  const int scenes = scene_file::check_scenes(
      paths.scenes / "scenes.yaml", args.scenes, types, options, std::cout, banner_corner_problems,
      [&](const scene_file::SceneList& list) { return creative_problems(creatives, list); });
  const int pack_errors = report_clip_packs(paths, std::cout);
  return pack_errors > 0 ? std::max(scenes, 1) : scenes;
}

}  // namespace toydeck::app
