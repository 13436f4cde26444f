// SPDX-License-Identifier: MIT
#include "app/window/plan_warmup.h"

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace toydeck::app {

// Walks the loader's scene list on a worker, where each turn returns when the next is due: at once
// after a compile, after kBusyRetry when the frame loop is busy, or when woken once nothing is
// left. The position in the list belongs to the turns alone, while done_ is shared with finish
// under the mutex. An empty plan cache folder sets done_ from the start.
PlanWarmup::PlanWarmup(const scene_file::SceneLoader& loader,
                       std::shared_ptr<scene_file::CompileOnce> compiles, PlanWarmupOptions warmup)
    : quiet_(loader.quiet()),
      compiles_(std::move(compiles)),
      warmup_(std::move(warmup)),
      done_(quiet_.options().plan_cache.folder.empty()),
      worker_([this](const Worker::Turn& t) { return turn(t); },
              WorkerOptions::in(warmup_.mode, "plan-warmup", true)) {}

// One scene a turn, skipping those compiled already.
Worker::Clock::time_point PlanWarmup::turn(const Worker::Turn& turn) {
  {
    const std::lock_guard lock(mutex_);
    if (done_) return Worker::kWhenWoken;
  }
  const auto& scenes = quiet_.list().scenes;
  while (next_ < scenes.size() && compiles_->compiled(scenes[next_].name)) ++next_;
  if (next_ < scenes.size() && !turn.stop_requested()) {
    if (warmup_.frame_loop_idle && !warmup_.frame_loop_idle())
      return Worker::Clock::now() + kBusyRetry;
    const scene_file::SceneListEntry& entry = scenes[next_++];
    if (!loader_) loader_.emplace(quiet_.cancelled_by(&give_way_));
    // Cleared before stopping_ is read: the destructor sets stopping_ first, so a stop whose
    // give_way_ is wiped here is still seen below.
    give_way_.store(false);
    if (stopping_.load()) give_way_.store(true);  // a stop that came meanwhile still stops it
    compiles_->run(
        entry.name,
        [&] { return warmup_.load ? warmup_.load(*loader_, entry) : loader_->load(entry); },
        &give_way_);
#if defined(__GLIBC__)
    malloc_trim(0);  // what the compile freed goes back to the system, not to this thread's arena
#endif
    return Worker::kAgain;
  }
  {
    const std::lock_guard lock(mutex_);
    // Stays false when a stop request, not the end of the list, led here.
    done_ = next_ >= scenes.size();
  }
  finished_.notify_all();
  return Worker::kWhenWoken;
}

void PlanWarmup::finish() {
  std::unique_lock lock(mutex_);
  if (worker_.runs_inline()) {
    while (!done_ && !worker_.stop_flag().load()) {
      // Released for the turn, which locks the same non-recursive mutex itself.
      lock.unlock();
      worker_.run_turn_now();
      lock.lock();
    }
    return;
  }
  finished_.wait(lock, [&] { return done_; });
}

}  // namespace toydeck::app
