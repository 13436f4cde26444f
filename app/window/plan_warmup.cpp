// SPDX-License-Identifier: MIT
#include "app/window/plan_warmup.h"

#include <utility>

namespace toydeck::app {

PlanWarmup::PlanWarmup(scene_file::SceneList list, const TypeRegistry& types,
                       scene_file::LoadOptions options, std::string visited) {
  if (options.plan_cache.folder.empty()) return;
  // Notes and warnings are the visit's to give, on the frame thread, when the scene is entered.
  options.plan_cache.on_note = nullptr;
  options.on_warning = nullptr;
  thread_ = std::jthread([list = std::move(list), &types, options = std::move(options),
                          visited = std::move(visited)](std::stop_token stop) {
    for (const scene_file::SceneListEntry& entry : list.scenes) {
      if (stop.stop_requested()) return;
      if (entry.name != visited)
        scene_file::load_listed_scene(list, entry, types, options, /*through_plan_cache=*/true);
    }
  });
}

void PlanWarmup::finish() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace toydeck::app
