// SPDX-License-Identifier: MIT
#pragma once
// The scenes not visited yet, compiled in the background (a Worker, engine/worker.h) into the
// plan cache once the window shows its first frame, so that even on a first run a first visit
// reads a compiled plan instead of parsing its YAML. Only the cache changes: what a scene shows
// and does is what its file says, whether or not the warm-up got to it first.
//
// Gently: its thread runs at the lowest priority (SCHED_IDLE, only when a core is idle), one
// scene a turn, and a turn begins only while the frame loop is idle (`frame_loop_idle`); after
// each scene the memory its compile used is given back to the system, so the warm-up adds at
// most one scene's compile to what the app holds. Stopping ends the compile in progress at its
// next object or template use. Entering the scene the warm-up is compiling makes the warm-up
// give way (CompileOnce): its compile stops at the next object and the frame thread compiles
// the scene at its own priority; a scene already compiled, by a visit or by the warm-up, is not
// compiled again. Without threads the frame loop compiles one scene a turn.
#include <atomic>
#include <chrono>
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
  // True while the frame loop is idle (nothing drawn for a while); unset: always. A turn that
  // finds it busy looks again kBusyRetry later.
  std::function<bool()> frame_loop_idle;
};

class PlanWarmup {
 public:
  // Nothing is done when the loader's options have no plan cache. Its types must outlive this;
  // `compiles` is the registered scenes' (RegisteredScenes::compiles).
  PlanWarmup(const scene_file::SceneLoader& loader,
             std::shared_ptr<scene_file::CompileOnce> compiles, PlanWarmupOptions warmup = {});
  static constexpr std::chrono::milliseconds kBusyRetry{200};

  ~PlanWarmup() {
    stopping_.store(true);
    give_way_.store(true);  // the compile in progress stops at its next object
    worker_.stop();
  }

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
  std::atomic<bool> stopping_{false};
  std::atomic<bool> give_way_{false};  // stops the compile: stopping, or a visit wants the scene
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  Worker worker_;  // last: starts once everything above is made
};

}  // namespace toydeck::app
