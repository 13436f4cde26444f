/*
 * Checks the scene files under the chosen folder: it registers the component types, builds the
 * loader options and hands both to the scene checker with two further rules, for banner corners
 * and advert creatives.
 */
#include "app/checker.h"

#include <iostream>

#include "app/advert_checks.h"
#include "app/content.h"
#include "engine/scene_file/check.h"

namespace toydeck::app {

int run_check(const CheckArgs& args) {
  ContentPaths paths = content_paths(args.scenes_dir);
  TypeRegistry types;
  register_all_types(types);
  const std::filesystem::path creatives = paths.scenes / "ads" / "creatives.yaml";
  return scene_file::check_scenes(
      paths.scenes / "scenes.yaml", args.scenes, types, load_options(paths, args.strict), std::cout,
      banner_corner_problems,
      [&](const scene_file::SceneList& list) { return creative_problems(creatives, list); });
}

}  // namespace toydeck::app
