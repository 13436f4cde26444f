// SPDX-License-Identifier: MIT
#include "engine/audio/spsc_queue.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <thread>
#include <vector>

namespace toydeck::audio {
namespace {

// Exercises the bounded queue first on one thread, then between two. The single-threaded cases pin
// down capacity, order and what a batch push returns when room runs out. The threaded case sends a
// rising sequence through a much smaller ring, so each popped value can be checked against a plain
// counter.
TEST(SpscQueue, HoldsCapacityItemsInOrderAcrossWrapAround) {
  SpscQueue<int, 8> queue;
  int next_in = 0;
  int next_out = 0;
  for (int round = 0; round < 5; ++round) {  // each round refills the ring, so indices wrap
    while (queue.try_push(next_in)) ++next_in;
    // Both counters only rise, so their difference is the number of items held: 8 after the first
    // fill, then 3 left plus 5 new.
    EXPECT_EQ(next_in - next_out, 8);
    int item;
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(queue.try_pop(item));
      EXPECT_EQ(item, next_out++);
    }
  }
  int item;
  while (queue.try_pop(item)) EXPECT_EQ(item, next_out++);
  EXPECT_EQ(next_out, next_in);
}

TEST(SpscQueue, BatchPushTakesOnlyWhatFits) {
  SpscQueue<int, 4> queue;
  const std::array<int, 6> items = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(queue.push_batch(items), 4u);
  EXPECT_EQ(queue.push_batch(std::span(items).subspan(4)), 0u);
  int item;
  ASSERT_TRUE(queue.try_pop(item));
  // One pop freed one slot, so of 5 and 6 only the 5 goes in.
  EXPECT_EQ(queue.push_batch(std::span(items).subspan(4)), 1u);
  std::vector<int> out = {item};
  while (queue.try_pop(item)) out.push_back(item);
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4, 5}));
}

// Run under ThreadSanitizer too: a missing acquire/release shows up as a race on the slots.
TEST(SpscQueue, DeliversEveryItemInOrderBetweenTwoThreads) {
  constexpr std::uint64_t kItems = 1'000'000;
  SpscQueue<std::uint64_t, 256> queue;
  std::thread producer([&] {
    std::uint64_t next = 0;
    std::array<std::uint64_t, 7> batch;
    while (next < kItems) {
      if (next % 3 == 0) {  // mix single pushes and batches of odd length
        if (queue.try_push(next)) ++next;
        continue;
      }
      std::size_t count = 0;
      while (count < batch.size() && next + count < kItems) {
        batch[count] = next + count;
        ++count;
      }
      // Advancing by the accepted count alone means refused items are built again on the next
      // pass.
      next += queue.push_batch(std::span(batch).first(count));
    }
  });
  std::uint64_t expected = 0;
  std::uint64_t wrong = 0;
  while (expected < kItems) {
    std::uint64_t item;
    if (!queue.try_pop(item)) continue;
    // Mismatches are counted, not asserted: returning early would destroy a joinable thread and
    // terminate the program.
    wrong += item != expected;
    ++expected;
  }
  producer.join();
  EXPECT_EQ(wrong, 0u);
  std::uint64_t extra;
  EXPECT_FALSE(queue.try_pop(extra));
}

}  // namespace
}  // namespace toydeck::audio
