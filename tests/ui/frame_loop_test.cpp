// SPDX-License-Identifier: MIT
// A turn of the frame loop: input in, the frames due at their fixed-step times, one draw if any
// ran, and how long the host may sleep; nothing in it waits.
#include "ui/frame_loop.h"

#include <gtest/gtest.h>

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
  FrameLoop loop{pacer,
                 {.input =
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
                  .draw = [this] { ran.push_back("draw"); }}};

  std::vector<std::string> turn(Clock::duration& sleep) {
    ran.clear();
    sleep = loop.step();
    return ran;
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
