// SPDX-License-Identifier: MIT
// The enumerator view of a timed sequence, as the components that expose one rely on it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/sequence.h"

namespace toydeck {
namespace {

Sequence two_waits(int& steps) {
  ++steps;
  co_await wait(0.3f);
  ++steps;
  co_await wait(1.2f);
  ++steps;
}

Sequence failing(int& steps) {
  ++steps;
  co_await wait(0.5f);
  throw std::runtime_error("step failed");
}

TEST(SequenceView, AdvanceReportsPendingWaitsUntilTheEnd) {
  int steps = 0;
  Sequence s = two_waits(steps);
  EXPECT_EQ(steps, 0);  // nothing runs until the first advance
  EXPECT_TRUE(s.advance());
  EXPECT_EQ(s.pending_wait(), 300'000);
  EXPECT_TRUE(s.advance());
  EXPECT_EQ(s.pending_wait(), 1'200'000);
  EXPECT_FALSE(s.advance());
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(s.pending_wait().has_value());
  EXPECT_FALSE(s.advance());  // ended stays ended
  EXPECT_EQ(steps, 3);
}

TEST(SequenceView, RewindIsNotSupportedAndChangesNothing) {
  int steps = 0;
  Sequence s = two_waits(steps);
  ASSERT_TRUE(s.advance());
  s.release();
  EXPECT_THROW(s.rewind(), NotSupported);
  EXPECT_EQ(s.pending_wait(), 300'000);
  EXPECT_TRUE(s.advance());
  EXPECT_EQ(steps, 2);
}

TEST(SequenceView, AFailingStepRethrowsOnceThenTheSequenceIsOver) {
  int steps = 0;
  Sequence s = failing(steps);
  ASSERT_TRUE(s.advance());
  EXPECT_THROW(s.advance(), std::runtime_error);
  EXPECT_FALSE(s.advance());
  EXPECT_FALSE(s.pending_wait().has_value());
}

}  // namespace
}  // namespace toydeck
