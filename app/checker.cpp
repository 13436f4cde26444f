#include "app/checker.h"

#include <iostream>

#include "app/content.h"
#include "engine/scene_file/check.h"

namespace toydeck::app {

int run_check(const CheckArgs& args) {
  ContentPaths paths = content_paths(args.scenes_dir);
  TypeRegistry types;
  register_all_types(types);
  return scene_file::check_scenes(paths.scenes / "scenes.yaml", args.scenes, types,
                                  load_options(paths, args.strict), std::cout);
}

}  // namespace toydeck::app
