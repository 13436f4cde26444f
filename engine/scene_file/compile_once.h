// SPDX-License-Identifier: MIT
#pragma once
// A scene compiled once when two threads want it at the same time: a second thread that wants a
// scene being compiled waits for that compile and takes its result, instead of compiling the
// scene a second time beside it; a compile that gives way (the warm-up's, app/plan_warmup.h) is
// stopped instead, and the thread that wants the scene compiles it.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/scene_file/loader.h"

namespace toydeck::scene_file {

class CompileOnce {
 public:
  // Runs `compile` for the scene `name`, unless another thread is compiling it now: then waits
  // for that compile and returns its result; if that one was cancelled, compiles after all.
  // A compile given `give_way` (the warm-up's, at the lowest priority) is asked to give way
  // instead: the flag is set, which cancels it at its next object, and the thread that wants
  // the scene compiles it itself at its own priority, without waiting for a thread that only
  // runs when a core is idle.
  LoadResult run(const std::string& name, const std::function<LoadResult()>& compile,
                 std::atomic<bool>* give_way = nullptr);

  // Whether a compile of `name` has finished (not cancelled), on any thread.
  bool compiled(const std::string& name) const;
  // How many compiles have run, and how many loads are waiting for one: for tests and timings.
  std::size_t compiles_run() const;
  std::size_t waiting() const;

 private:
  struct Flight {
    std::string name;
    bool done = false;
    LoadResult result;
    std::atomic<bool>* give_way = nullptr;
  };

  mutable std::mutex mutex_;
  std::condition_variable landed_;
  std::vector<std::shared_ptr<Flight>> flying_;
  std::set<std::string, std::less<>> compiled_;
  std::size_t compiles_ = 0;
  std::size_t waiting_ = 0;
};

}  // namespace toydeck::scene_file
