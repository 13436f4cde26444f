// SPDX-License-Identifier: MIT
// Built with TOYDECK_THREADS off: workers run on the frame loop and no thread is ever started.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/worker.h"

namespace toydeck {
namespace {

std::size_t threads_of_this_process() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    ++n;
  return n;
}

TEST(WorkerWithoutThreads, RunsOnTheFrameLoopAndStartsNoThread) {
  static_assert(!TOYDECK_THREADS);
  const std::size_t before = threads_of_this_process();
  int turns = 0;
  {
    Worker w([&](const Worker::Turn&) {
      ++turns;
      return Worker::kWhenWoken;
    });
    EXPECT_TRUE(w.runs_inline()) << "inline unless asked otherwise";
    EXPECT_EQ(threads_of_this_process(), before);
    run_inline_workers();
    w.wake();
    run_inline_workers();
  }
  EXPECT_EQ(turns, 2);
  EXPECT_THROW(Worker([](const Worker::Turn&) { return Worker::kWhenWoken; },
                      WorkerOptions::in(WorkerOptions::Mode::Thread)),
               std::logic_error);
}

}  // namespace
}  // namespace toydeck
