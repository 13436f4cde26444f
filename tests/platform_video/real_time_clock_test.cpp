/*
 * Tests a clock, fed by a hand-moved time source, that counts microseconds and limits how far one
 * tick advances.
 */
#include "platform/video/real_time_clock.h"

#include <gtest/gtest.h>

namespace toydeck::platform {
namespace {

using namespace std::chrono_literals;

TEST(RealTimeClock, FollowsRealTimeButCapsAStalledFrameAtATenthOfASecond) {
  std::chrono::steady_clock::time_point real{};
  RealTimeClock clock([&] { return real; });
  EXPECT_EQ(clock.tick(), 0);
  real += 16'667us;
  EXPECT_EQ(clock.tick(), 16'667);
  // Of these 5 s only 100'000 us count, so 16'667 becomes 116'667.
  real += 5s;  // a stall
  EXPECT_EQ(clock.tick(), 116'667);
  EXPECT_EQ(clock.now(), 116'667);
  for (int i = 0; i < 3; ++i) {
    real += 333'333ns;
    clock.tick();
  }
  EXPECT_EQ(clock.now(), 117'666) << "the parts of a microsecond add up";
}

}  // namespace
}  // namespace toydeck::platform
