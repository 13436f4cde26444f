// SPDX-License-Identifier: MIT
#include "app/window/plan_warmup.h"

#include <utility>

namespace toydeck::app {

PlanWarmup::PlanWarmup(const scene_file::SceneLoader& loader, std::string visited) {
  if (loader.options().plan_cache.folder.empty()) return;
  // Notes and warnings are the visit's to give, on the frame thread, when the scene is entered.
  thread_ =
      std::jthread([loader = loader.quiet(), visited = std::move(visited)](std::stop_token stop) {
        for (const scene_file::SceneListEntry& entry : loader.list().scenes) {
          if (stop.stop_requested()) return;
          if (entry.name != visited) loader.load(entry);
        }
      });
}

void PlanWarmup::finish() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace toydeck::app
