// SPDX-License-Identifier: MIT
// The worker: turns on a thread or on the frame loop, woken, timed, and stopped promptly
// whatever it is waiting for.
#include "engine/worker.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace toydeck {
namespace {

using namespace std::chrono_literals;
using Clock = Worker::Clock;
using Mode = WorkerOptions::Mode;

// Destroying a worker waits for it, so each case ending at all is what it shows.
TEST(Worker, StopsPromptlyWhateverItWaitsFor) {
  if (!TOYDECK_THREADS) GTEST_SKIP() << "a build without threads";
  struct Case {
    const char* waits_for;
    std::function<Clock::time_point(const Worker::Turn&)> step;
  };
  const Case cases[] = {
      {"a wake", [](const Worker::Turn&) { return Worker::kWhenWoken; }},
      {"an hour", [](const Worker::Turn&) { return Clock::now() + 1h; }},
      // Long work that checks the flag between its pieces.
      {"its own long work",
       [](const Worker::Turn& t) {
         while (!t.stop_requested()) std::this_thread::yield();
         return Worker::kAgain;
       }},
  };
  for (const Case& c : cases) {
    std::atomic<int> turns{0};
    {
      Worker w(
          [&](const Worker::Turn& t) {
            ++turns;
            return c.step(t);
          },
          WorkerOptions::in(Mode::Thread));
      while (turns == 0) std::this_thread::yield();
    }
    EXPECT_EQ(turns, 1) << c.waits_for;
  }
}

TEST(Worker, OnAThreadAWakeOrADueTimeRunsTheNextTurn) {
  if (!TOYDECK_THREADS) GTEST_SKIP() << "a build without threads";
  std::atomic<int> turns{0};
  const WorkerOptions options = WorkerOptions::in(Mode::Thread);
  {
    Worker w(
        [&](const Worker::Turn&) {
          // 1: sleep until woken; 2: a timed turn soon; 3: sleep for good.
          const int n = ++turns;
          return n == 2 ? Clock::now() + 1ms : Worker::kWhenWoken;
        },
        options);
    while (turns < 1) std::this_thread::yield();
    w.wake();
    while (turns < 3) std::this_thread::yield();
  }
  EXPECT_EQ(turns, 3);
}

TEST(Worker, InlineTheFrameLoopRunsATurnOfEachDueWorker) {
  std::vector<std::string> ran;
  const Clock::time_point start = Clock::now();
  Worker idle(
      [&](const Worker::Turn& t) {
        EXPECT_FALSE(t.may_block());
        ran.push_back("idle");
        return Worker::kWhenWoken;
      },
      WorkerOptions::in(Mode::Inline));
  int busy_turns = 0;
  auto busy = std::make_unique<Worker>(
      [&](const Worker::Turn&) {
        ran.push_back("busy");
        return ++busy_turns < 3 ? Worker::kAgain : start + 1s;
      },
      WorkerOptions::in(Mode::Inline));
  EXPECT_TRUE(ran.empty()) << "nothing runs until the frame loop asks";

  struct Turn {
    Clock::time_point now;
    std::vector<std::string> runs;
    Clock::time_point next_due;
  };
  const Turn turns[] = {
      {start, {"idle", "busy"}, Worker::kWhenWoken},  // first turns are due at once
      {start, {"busy"}, Worker::kWhenWoken},          // one turn a call, not all its work
      {start, {"busy"}, start + 1s},                  // now timed
      {start + 500ms, {}, start + 1s},
      {start + 1s, {"busy"}, start + 1s},
  };
  for (const Turn& turn : turns) {
    ran.clear();
    EXPECT_EQ(run_inline_workers(turn.now), turn.next_due);
    EXPECT_EQ(ran, turn.runs);
  }
  idle.wake();
  busy.reset();  // gone: never run again
  ran.clear();
  run_inline_workers(start + 2s);
  EXPECT_EQ(ran, std::vector<std::string>{"idle"});
}

TEST(Worker, InlineAStoppedWorkerRunsNoMore) {
  int turns = 0;
  Worker w(
      [&](const Worker::Turn&) {
        ++turns;
        return Worker::kAgain;
      },
      WorkerOptions::in(Mode::Inline));
  run_inline_workers();
  w.stop();
  run_inline_workers();
  w.run_turn_now();
  EXPECT_EQ(turns, 1);
  EXPECT_TRUE(w.stop_flag());
}

// A thread asked to run at the lowest priority runs its turns at SCHED_IDLE, under its name;
// one not asked runs as its maker does.
TEST(Worker, AThreadRunsUnderItsNameAndAtTheLowestPriorityAskedFor) {
  if (!TOYDECK_THREADS) GTEST_SKIP() << "a build without threads";
  for (const bool lowest : {true, false}) {
    std::atomic<int> policy{-1};
    std::atomic<bool> named{false};
    Worker worker(
        [&](const Worker::Turn&) {
          char name[16] = {};
          pthread_getname_np(pthread_self(), name, sizeof name);
          named = std::string(name) == "test-worker";
          policy = sched_getscheduler(0);
          return Worker::kWhenWoken;
        },
        WorkerOptions::in(WorkerOptions::Mode::Thread, "test-worker", lowest));
    while (policy.load() == -1) std::this_thread::yield();
    EXPECT_EQ(policy.load() == SCHED_IDLE, lowest);
    EXPECT_TRUE(named);
  }
}

}  // namespace
}  // namespace toydeck
