// SPDX-License-Identifier: MIT
// A turn of the frame loop: the frames missed while the host slept, input in, the frame of now,
// one draw if any ran, and how long the host may sleep (past frames with nothing to do, when the
// scene says so); nothing in it waits.
#include "ui/frame_loop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace toydeck::platform {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

struct LoopFixture {
  Clock::time_point now{};
  FramePacer pacer{60, [this] { return now; }};
  std::vector<std::string> ran;  // what the last turn did
  bool ending = false;
  std::optional<Micros> work;  // what next_work says; unset: no such stage
  // Stages that note what ran; `next_work` as given (nullptr: every frame is woken for).
  FrameLoop::Stages stages(std::function<Micros()> next_work) {
    return {.input =
                [this] {
                  ran.push_back("input");
                  return !ending;
                },
            .before_frames = [this] { ran.push_back("before"); },
            .frame =
                [this](Micros t) {
                  ran.push_back("frame " + std::to_string(t));
                  return true;
                },
            .draw = [this] { ran.push_back("draw"); },
            .next_work = std::move(next_work)};
  }
  FrameLoop loop{pacer, stages([this] { return *work; })};

  std::vector<std::string> turn(Clock::duration& sleep) {
    ran.clear();
    sleep = work ? loop.step() : without_work_stage();
    return ran;
  }
  // The same loop with no next_work stage: every frame is woken for.
  Clock::duration without_work_stage() {
    FrameLoop every_frame{pacer, stages(nullptr)};
    return every_frame.step();
  }
};

TEST(FrameLoop, ATurnRunsWhatIsDueAndSaysHowLongToSleep) {
  using Steps = std::vector<std::string>;
  struct Case {
    const char* what;
    Clock::duration after;  // since the last turn
    Steps ran;
    Clock::duration sleep;
  };
  const Case cases[] = {
      {"the first frame at once", 0us, {"input", "before", "frame 0", "draw"}, 16'667us},
      {"input before the next frame: taken, nothing drawn", 10'000us, {"input"}, 6'667us},
      {"the next frame on time", 6'667us, {"input", "before", "frame 16667", "draw"}, 16'666us},
      {"late: the frames missed run, drawn once",
       16'666us + 33'334us,
       {"input", "before", "frame 33333", "frame 50000", "frame 66667", "draw"},
       16'666us},
      {"a stall: the time lost is skipped",
       1s,
       {"input", "before", "frame 83333", "draw"},
       16'667us},
  };
  LoopFixture f;
  for (const Case& c : cases) {
    f.now += c.after;
    Clock::duration sleep{};
    EXPECT_EQ(f.turn(sleep), c.ran) << c.what;
    EXPECT_EQ(sleep, c.sleep) << c.what;
  }
  f.ending = true;
  f.now += 1s;
  Clock::duration sleep{};
  EXPECT_EQ(f.turn(sleep), Steps{"input"}) << "a window closing runs no more frames";
}

// At rest the host sleeps past the frames that have nothing to do, up to kLongestRest, and runs
// them all (undrawn but the last) when it wakes; input that wakes it early lands in the frame of
// its moment, after the frames missed until then.
TEST(FrameLoop, AtRestTheHostSleepsPastFramesWithNothingToDo) {
  using Steps = std::vector<std::string>;
  constexpr Micros kNothing = INT64_MAX;
  struct Case {
    const char* what;
    Clock::duration after;  // since the last turn
    Micros work;            // what the scene says after the turn's frames
    Steps ran;
    Clock::duration sleep;
  };
  const Case cases[] = {
      {"nothing scheduled: the longest rest",
       0us,
       kNothing,
       {"input", "before", "frame 0", "draw"},
       250ms},
      {"woken at its end: the frames slept past run first",
       250ms,
       350'000,  // a timer in frame 21, 100 ms from here
       {"frame 16667", "frame 33333", "frame 50000", "frame 66667", "frame 83333", "frame 100000",
        "frame 116667", "frame 133333", "frame 150000", "frame 166667", "frame 183333",
        "frame 200000", "frame 216667", "frame 233333", "input", "before", "frame 250000", "draw"},
       100ms},
      {"input ends the rest early, in the frame of its moment",
       50ms,
       350'000,
       {"frame 266667", "frame 283333", "input", "before", "frame 300000", "draw"},
       50ms},
      {"work in the very next frame: no rest", 0us, 300'000, {"input"}, 16'667us},
      {"a rest until a timer",
       16'667us,
       400'000,
       {"input", "before", "frame 316667", "draw"},
       83'333us},
      // Input is read against the layout on screen: the frame with work (a scene it loads would
      // free the objects that layout points to) runs after it, however late the host wakes.
      {"woken late, past the timer: its frame after the input",
       83'333us + 40ms,
       kNothing,
       {"frame 333333", "frame 350000", "frame 366667", "frame 383333", "input", "before",
        "frame 400000", "frame 416667", "frame 433333", "draw"},
       250ms},
  };
  LoopFixture f;
  for (const Case& c : cases) {
    f.now += c.after;
    f.work = c.work;
    Clock::duration sleep{};
    EXPECT_EQ(f.turn(sleep), c.ran) << c.what;
    EXPECT_EQ(sleep, c.sleep) << c.what;
  }
}

// A wake later than the rest planned by more than a stall is a stall: the time lost is skipped.
TEST(FrameLoop, AWakeFarPastTheRestIsAStall) {
  LoopFixture f;
  f.work = INT64_MAX;
  Clock::duration sleep{};
  f.turn(sleep);
  ASSERT_EQ(sleep, 250ms);
  f.now += 250ms + 200ms;
  EXPECT_EQ(f.turn(sleep).size(), 27u + 3u) << "late within a stall: every frame is run";
  f.now += 250ms + 300ms;
  EXPECT_EQ(f.turn(sleep), (std::vector<std::string>{"input", "before", "frame 466667", "draw"}));
}

TEST(FrameLoop, WorkersOnTheFrameLoopGetATurnAndCanShortenTheSleep) {
  LoopFixture f;
  int turns = 0;
  Worker worker(
      [&](const Worker::Turn&) {
        ++turns;
        return f.now + 5ms;
      },
      WorkerOptions::in(WorkerOptions::Mode::Inline));
  Clock::duration sleep{};
  f.turn(sleep);
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(sleep, 5ms) << "sooner than the next frame";
  f.now += 5ms;
  f.turn(sleep);
  EXPECT_EQ(turns, 2) << "its time came between two frames";
}

}  // namespace
}  // namespace toydeck::platform
