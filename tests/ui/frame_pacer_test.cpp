// SPDX-License-Identifier: MIT
#include "ui/frame_pacer.h"

#include <gtest/gtest.h>

namespace toydeck::platform {
namespace {

using namespace std::chrono_literals;

struct FakeClock {
  FramePacer::Clock::time_point now{};
  FramePacer::Source source() {
    return [this] { return now; };
  }
};

// Runs whatever is due and returns the game times handed out.
std::vector<Micros> run_due(FramePacer& pacer) {
  std::vector<Micros> times;
  for (auto n = pacer.frames_due(); n > 0; --n) times.push_back(pacer.take_frame());
  return times;
}

TEST(FramePacer, RunsEachFrameAtItsFixedStepTime) {
  FakeClock clock;
  FramePacer pacer(60, clock.source());
  EXPECT_EQ(run_due(pacer), (std::vector<Micros>{0}));
  EXPECT_EQ(pacer.next_due() - clock.now, 16'667us);
  clock.now += 16'666us;
  EXPECT_TRUE(run_due(pacer).empty()) << "a microsecond early";
  clock.now += 1us;
  EXPECT_EQ(run_due(pacer), (std::vector<Micros>{16'667}));
  clock.now += 16'666us;  // frame 2 is at 33'333
  EXPECT_EQ(run_due(pacer), (std::vector<Micros>{33'333}));
}

TEST(FramePacer, CatchesUpOnMissedFramesButSkipsAStall) {
  FakeClock clock;
  FramePacer pacer(60, clock.source());
  run_due(pacer);
  clock.now += 50'001us;  // frames 1, 2 and 3 (at 50'000) are late
  EXPECT_EQ(run_due(pacer), (std::vector<Micros>{16'667, 33'333, 50'000}));

  clock.now += 5s;  // a stall: one frame now, on the same grid of game times
  EXPECT_EQ(run_due(pacer), (std::vector<Micros>{66'667}));
  EXPECT_TRUE(run_due(pacer).empty());
  clock.now = pacer.next_due();
  EXPECT_EQ(run_due(pacer), (std::vector<Micros>{83'333})) << "the step goes on from the stall";

  // Just inside the catch-up limit everything missed is replayed.
  clock.now = pacer.next_due() + FramePacer::kLongestCatchUp;
  EXPECT_EQ(run_due(pacer).size(), 16u);
}

}  // namespace
}  // namespace toydeck::platform
