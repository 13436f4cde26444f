// SPDX-License-Identifier: MIT
#pragma once
// The scenes not visited yet, compiled in the background (a Worker, engine/worker.h) into the
// plan cache once the window shows its first frame, so that even on a first run a first visit
// reads a compiled plan instead of parsing its YAML. Only the cache changes: what a scene shows
// and does is what its file says, whether or not the warm-up got to it first.
//
// One scene a turn. Stopping ends the compile in progress at its next object or template use.
// Entering the scene the warm-up is compiling takes that compile over (CompileOnce); a scene
// already compiled, by a visit or by the warm-up, is not compiled again. Without threads the
// frame loop compiles one scene a turn.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/scene_file/compile_once.h"
#include "engine/scene_file/loader.h"
#include "engine/worker.h"

namespace toydeck::app {

struct PlanWarmupOptions {
  WorkerOptions::Mode mode = WorkerOptions::default_mode();
  // How one scene is loaded; loader.load(entry) when unset. Tests watch or slow it here.
  std::function<scene_file::LoadResult(const scene_file::SceneLoader& loader,
                                       const scene_file::SceneListEntry& entry)>
      load;
};

class PlanWarmup {
 public:
  // Nothing is done when the loader's options have no plan cache. Its types must outlive this;
  // `compiles` is the registered scenes' (RegisteredScenes::compiles).
  PlanWarmup(const scene_file::SceneLoader& loader,
             std::shared_ptr<scene_file::CompileOnce> compiles, PlanWarmupOptions warmup = {});
  ~PlanWarmup() { worker_.stop(); }

  // Waits until every scene is compiled (for tests); inline, compiles them now.
  void finish();

 private:
  Worker::Clock::time_point turn(const Worker::Turn& turn);

  // Notes and warnings are the visit's to give, on the frame thread, when the scene is entered.
  const scene_file::SceneLoader quiet_;
  std::optional<scene_file::SceneLoader> loader_;  // the worker's: quiet_, stopped by its flag
  std::shared_ptr<scene_file::CompileOnce> compiles_;
  PlanWarmupOptions warmup_;
  std::size_t next_ = 0;  // the worker's: the next scene of the list to look at
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  Worker worker_;  // last: starts once everything above is made
};

}  // namespace toydeck::app
