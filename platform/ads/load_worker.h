// SPDX-License-Identifier: MIT
#pragma once
// Completes advert loads on a thread of its own, each a fixed load time after it was asked for,
// with the next house creative. The frame thread only hands it slots; it never waits for the
// worker. The worker reads the creatives file itself, so no disk access lands on the frame
// thread either.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/ads/ad_slot.h"

namespace toydeck::platform {

class LoadWorker {
 public:
  using Clock = std::chrono::steady_clock;

  LoadWorker(std::filesystem::path creatives_file, Clock::duration load_time);
  // Stops the worker and joins it; loads still in flight are dropped.
  ~LoadWorker();
  LoadWorker(const LoadWorker&) = delete;
  LoadWorker& operator=(const LoadWorker&) = delete;

  // Frame thread. `slot` must outlive this worker.
  void enqueue(AdSlot* slot);

 private:
  struct Job {
    AdSlot* slot;
    Clock::time_point due;
  };

  void run();

  const std::filesystem::path creatives_file_;
  const Clock::duration load_time_;
  std::mutex mutex_;  // guards jobs_ and stopping_; never held while a load completes
  std::condition_variable wake_;
  std::deque<Job> jobs_;  // in due order, since every load takes the same time
  bool stopping_ = false;
  std::thread thread_;  // last, so that it starts once everything above exists
};

}  // namespace toydeck::platform
