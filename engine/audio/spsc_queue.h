// SPDX-License-Identifier: MIT
#pragma once
// A fixed-size ring that one thread fills and one other thread empties, with no locks and no
// allocation after construction: the frame thread's way to talk to the audio callback.
//
// Each side owns one index and only reads the other's. When the ring is full a push fails and
// the caller keeps what did not fit (the mixer holds it back for its next flush), so nothing is
// dropped or overwritten.
#include <array>
#include <atomic>
#include <cstddef>
#include <span>

namespace toydeck::audio {

template <typename T, std::size_t Capacity>
class SpscQueue {
  static_assert(Capacity > 0 && (Capacity & (Capacity - 1)) == 0,
                "the capacity is a power of two so that indices wrap with a mask");
  static_assert(std::atomic<std::size_t>::is_always_lock_free);

 public:
  static constexpr std::size_t capacity() { return Capacity; }

  // Producer. False when the ring is full.
  bool try_push(const T& item) { return push_batch(std::span<const T>(&item, 1)) == 1; }

  // Producer. Pushes the longest prefix of `items` that fits and publishes it at once, so the
  // consumer sees all of that prefix or none of it. Returns how many were pushed.
  std::size_t push_batch(std::span<const T> items) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (Capacity - (tail - cached_head_) < items.size()) {
      cached_head_ = head_.load(std::memory_order_acquire);
    }
    const std::size_t room = Capacity - (tail - cached_head_);
    const std::size_t count = items.size() < room ? items.size() : room;
    for (std::size_t i = 0; i < count; ++i) slots_[(tail + i) & kMask] = items[i];
    tail_.store(tail + count, std::memory_order_release);
    return count;
  }

  // Consumer. False when the ring is empty.
  bool try_pop(T& item) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == cached_tail_) {
      cached_tail_ = tail_.load(std::memory_order_acquire);
      if (head == cached_tail_) return false;
    }
    item = slots_[head & kMask];
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  static constexpr std::size_t kMask = Capacity - 1;
  // Apart, so that the two threads do not fight over one cache line.
  static constexpr std::size_t kLine = 64;

  alignas(kLine) std::atomic<std::size_t> head_{0};  // written by the consumer
  alignas(kLine) std::size_t cached_tail_ = 0;       // the consumer's last look at tail_
  alignas(kLine) std::atomic<std::size_t> tail_{0};  // written by the producer
  alignas(kLine) std::size_t cached_head_ = 0;       // the producer's last look at head_
  alignas(kLine) std::array<T, Capacity> slots_{};
};

}  // namespace toydeck::audio
