// SPDX-License-Identifier: MIT
#pragma once
// Completes advert loads in the background (a Worker, engine/worker.h), each a fixed load time
// after it was asked for, with the next house creative. The frame thread only hands it slots; it
// never waits for the worker. The worker reads the creatives file itself, so with threads no disk
// access lands on the frame thread either; without threads the frame loop completes the loads
// that are due, one a turn.
#include <chrono>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/worker.h"
#include "platform/ads/ad_slot.h"
#include "platform/ads/creatives.h"

namespace toydeck::platform {

class LoadWorker {
 public:
  using Clock = std::chrono::steady_clock;

  LoadWorker(std::filesystem::path creatives_file, Clock::duration load_time,
             WorkerOptions::Mode mode = WorkerOptions::default_mode());
  // Stops the worker; loads still in flight are dropped.
  ~LoadWorker() { worker_.stop(); }
  LoadWorker(const LoadWorker&) = delete;
  LoadWorker& operator=(const LoadWorker&) = delete;

  // Frame thread. `slot` must outlive this worker.
  void enqueue(AdSlot* slot);

 private:
  struct Job {
    AdSlot* slot;
    Clock::time_point due;
  };

  Clock::time_point turn(const Worker::Turn& turn);

  const std::filesystem::path creatives_file_;
  const Clock::duration load_time_;
  std::optional<CreativeRotation> creatives_;  // the worker's own, read in its first turn
  std::mutex mutex_;                           // guards jobs_; never held while a load completes
  std::deque<Job> jobs_;                       // in due order, since every load takes the same time
  Worker worker_;  // last, so that it starts once everything above exists
};

}  // namespace toydeck::platform
