// SPDX-License-Identifier: MIT
#pragma once
// Background work of the project's own, in turns: a worker calls its step again and again, each
// call a bounded piece of work that says when the next turn is due (at once, at a time, or when
// woken). On a thread of its own (Mode::Thread) the turns run back to back and the worker sleeps
// between them; without threads (Mode::Inline, the default of a build with TOYDECK_THREADS off)
// the frame loop runs one turn of each worker that is due (run_inline_workers), so the same step
// code serves both.
//
// A step sees the stop flag (Turn::stop_requested) and should check it between pieces of long
// work. Stopping (stop(), or the destructor) sets the flag, wakes the worker and, on a thread,
// joins it: the turn in progress ends at its next check, no later turn begins.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#ifndef TOYDECK_THREADS
#error "TOYDECK_THREADS comes with the toydeck_worker library: link it"
#endif
#if TOYDECK_THREADS
#include <thread>
#endif

namespace toydeck {

class Worker;

struct WorkerOptions {
  enum class Mode { Thread, Inline };
  // On a thread, unless the build has no threads.
  static Mode default_mode() { return TOYDECK_THREADS ? Mode::Thread : Mode::Inline; }

  Mode mode = default_mode();
  static WorkerOptions in(Mode mode, std::string name = {}, bool lowest_priority = false) {
    WorkerOptions o;
    o.mode = mode;
    o.name = std::move(name);
    o.lowest_priority = lowest_priority;
    return o;
  }
  // On a thread: its name (up to 15 characters), as tools that list a process's threads show
  // it (scripts/measure-window.sh counts each thread's wakeups by it).
  std::string name;
  // On a thread: run only when a core would otherwise idle (SCHED_IDLE), for work nobody waits
  // for. Inline it changes nothing: the frame loop gives the turn.
  bool lowest_priority = false;
  // Ends a wait the step makes on its own (a poll on descriptors, say): called by wake() and on
  // stopping, on the caller's thread.
  std::function<void()> interrupt;
};

class Worker {
 public:
  using Clock = std::chrono::steady_clock;
  using Mode = WorkerOptions::Mode;
  // What a step returns besides a time: the next turn at once (on a thread), or on the frame
  // loop's next turn (inline); or not before wake().
  static constexpr Clock::time_point kAgain = Clock::time_point::min();
  static constexpr Clock::time_point kWhenWoken = Clock::time_point::max();

  class Turn {
   public:
    bool stop_requested() const { return stop_->load(std::memory_order_relaxed); }
    // The flag itself, for work that checks it deep inside (a scene's compile).
    const std::atomic<bool>& stop_flag() const { return *stop_; }
    // False inline: the step runs on the frame loop and must not wait for anything.
    bool may_block() const { return may_block_; }

   private:
    friend class Worker;
    Turn(const std::atomic<bool>* stop, bool may_block) : stop_(stop), may_block_(may_block) {}
    const std::atomic<bool>* stop_;
    bool may_block_;
  };
  using Step = std::function<Clock::time_point(const Turn&)>;

  // The first turn is due at once.
  explicit Worker(Step step, WorkerOptions options = {});
  ~Worker() { stop(); }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Any thread: the next turn is due now.
  void wake();
  // Sets the stop flag, wakes the worker and waits for the turn in progress. Idempotent.
  void stop();

  bool runs_inline() const { return mode_ == Mode::Inline; }
  const std::atomic<bool>& stop_flag() const { return stopping_; }

  // Inline only, on the frame thread: runs a turn now whatever its due time, for an owner that
  // needs the work done before it returns (a clip that must sound this frame).
  void run_turn_now();

 private:
  friend Clock::time_point run_inline_workers(Clock::time_point now);
  void thread_main();
  bool turn_due(Clock::time_point now) const;

  Step step_;
  Mode mode_;
  std::function<void()> interrupt_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;  // guards woken_ and, on a thread, the sleep between turns
  std::condition_variable wake_;
  bool woken_ = false;
  Clock::time_point due_ = kAgain;  // inline: when the next turn is due
  bool stopped_ = false;            // stop() has finished
#if TOYDECK_THREADS
  std::thread thread_;  // last: starts once everything above is made
#endif
};

// Threads off: runs one turn of each inline worker of this thread whose turn is due, in the order
// they were made. Returns when the next timed turn is due (kWhenWoken when none is timed; a
// worker that asked for kAgain runs on the next call, whenever that is).
Worker::Clock::time_point run_inline_workers(Worker::Clock::time_point now = Worker::Clock::now());

}  // namespace toydeck
