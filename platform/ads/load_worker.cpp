// SPDX-License-Identifier: MIT
#include "platform/ads/load_worker.h"

#include <utility>

namespace toydeck::platform {

LoadWorker::LoadWorker(std::filesystem::path creatives_file, Clock::duration load_time,
                       WorkerOptions::Mode mode)
    : creatives_file_(std::move(creatives_file)),
      load_time_(load_time),
      worker_([this](const Worker::Turn& t) { return turn(t); },
              WorkerOptions::in(mode, "advert-load")) {}

void LoadWorker::enqueue(AdSlot* slot) {
  const Job job{slot, Clock::now() + load_time_};
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(job);
  }
  worker_.wake();
}

// One load a turn, once it is due.
LoadWorker::Clock::time_point LoadWorker::turn(const Worker::Turn&) {
  if (!creatives_) creatives_.emplace(read_creatives(creatives_file_));
  Job job{};
  {
    const std::lock_guard lock(mutex_);
    if (jobs_.empty()) return Worker::kWhenWoken;
    // Only the frame thread adds jobs, at the back, so the front one is the first due.
    if (jobs_.front().due > Clock::now()) return jobs_.front().due;
    job = jobs_.front();
    jobs_.pop_front();
  }
  job.slot->finish(creatives_->next());
  return Worker::kAgain;
}

}  // namespace toydeck::platform
