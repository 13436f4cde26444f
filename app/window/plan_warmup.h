// SPDX-License-Identifier: MIT
#pragma once
// The scenes not visited yet, compiled on a thread of their own into the plan cache once the
// window shows its first frame, so that even on a first run a first visit reads a compiled plan
// instead of parsing its YAML. Only the cache changes: what a scene shows and does is what its
// file says, whether or not the warm-up got to it first.
#include <stop_token>
#include <string>
#include <thread>

#include "engine/scene_file/loader.h"

namespace toydeck::app {

class PlanWarmup {
 public:
  // Nothing is done when the loader's options have no plan cache. Its types must outlive this.
  PlanWarmup(const scene_file::SceneLoader& loader, std::string visited);

  // Waits until every scene is compiled (for tests).
  void finish();

 private:
  std::jthread thread_;  // going, it stops after the scene being compiled
};

}  // namespace toydeck::app
