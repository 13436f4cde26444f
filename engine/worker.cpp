// SPDX-License-Identifier: MIT
#include "engine/worker.h"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#endif

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace toydeck {
namespace {

// The inline workers made on this thread, in the order they were made.
std::vector<Worker*>& inline_workers() {
  thread_local std::vector<Worker*> workers;
  return workers;
}

#if TOYDECK_THREADS
// Names the calling thread, before its first turn.
void name_this_thread([[maybe_unused]] const std::string& name) {
#if defined(__linux__)
  if (!name.empty()) pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
#endif
}

// The calling thread runs only when a core has nothing else to do; where the system refuses
// that, at the weakest nice level. Best effort either way: the work is the same.
void run_at_lowest_priority() {
#if defined(__linux__)
  const sched_param none{};
  if (sched_setscheduler(0, SCHED_IDLE, &none) != 0) setpriority(PRIO_PROCESS, 0, 19);
#endif
}
#endif

}  // namespace

Worker::Worker(Step step, WorkerOptions options)
    : step_(std::move(step)), mode_(options.mode), interrupt_(std::move(options.interrupt)) {
#if TOYDECK_THREADS
  if (mode_ == Mode::Thread) {
    thread_ = std::thread([this, name = options.name, lowest = options.lowest_priority] {
      name_this_thread(name);
      if (lowest) run_at_lowest_priority();
      thread_main();
    });
    return;
  }
#else
  if (mode_ == Mode::Thread) throw std::logic_error("a worker thread in a build without threads");
#endif
  inline_workers().push_back(this);
}

void Worker::wake() {
  {
    const std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_one();
  if (interrupt_) interrupt_();
}

void Worker::stop() {
  if (stopped_) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_.store(true, std::memory_order_relaxed);
  }
  wake_.notify_one();
  if (interrupt_) interrupt_();
#if TOYDECK_THREADS
  if (thread_.joinable()) thread_.join();
#endif
  if (mode_ == Mode::Inline) std::erase(inline_workers(), this);
  stopped_ = true;
}

void Worker::thread_main() {
  const Turn turn(&stopping_, /*may_block=*/true);
  Clock::time_point due = kAgain;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      const auto ready = [&] { return woken_ || stopping_.load(std::memory_order_relaxed); };
      if (due == kWhenWoken)
        wake_.wait(lock, ready);
      else if (due != kAgain)
        wake_.wait_until(lock, due, ready);
      if (stopping_.load(std::memory_order_relaxed)) break;
      woken_ = false;
    }
    due = step_(turn);
  }
}

bool Worker::turn_due(Clock::time_point now) const {
  return woken_ || due_ == kAgain || (due_ != kWhenWoken && due_ <= now);
}

void Worker::run_turn_now() {
  if (mode_ != Mode::Inline || stopping_.load(std::memory_order_relaxed)) return;
  woken_ = false;
  due_ = step_(Turn(&stopping_, /*may_block=*/false));
}

Worker::Clock::time_point run_inline_workers(Worker::Clock::time_point now) {
  // A turn may make or end workers (an advert's load finishing, say): walk a copy, and skip any
  // that has gone meanwhile.
  const std::vector<Worker*> workers = inline_workers();
  for (Worker* w : workers) {
    if (std::find(inline_workers().begin(), inline_workers().end(), w) == inline_workers().end())
      continue;
    if (w->turn_due(now)) w->run_turn_now();
  }
  Worker::Clock::time_point next = Worker::kWhenWoken;
  // A worker woken or asking for kAgain waits for the caller's next turn, whenever that is: the
  // frame loop comes back at the next frame at the latest, so each gets a turn a frame.
  for (const Worker* w : inline_workers())
    if (!w->woken_ && w->due_ != Worker::kAgain) next = std::min(next, w->due_);
  return next;
}

}  // namespace toydeck
