// SPDX-License-Identifier: MIT
#include "platform/ads/load_worker.h"

#include <utility>

#include "platform/ads/creatives.h"

namespace toydeck::platform {

LoadWorker::LoadWorker(std::filesystem::path creatives_file, Clock::duration load_time)
    : creatives_file_(std::move(creatives_file)),
      load_time_(load_time),
      thread_([this] { run(); }) {}

LoadWorker::~LoadWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void LoadWorker::enqueue(AdSlot* slot) {
  const Job job{slot, Clock::now() + load_time_};
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(job);
  }
  wake_.notify_one();
}

void LoadWorker::run() {
  CreativeRotation creatives(read_creatives(creatives_file_));
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    // Only the frame thread adds jobs, at the back, so the front one stays put while we sleep.
    const Job job = jobs_.front();
    if (wake_.wait_until(lock, job.due, [this] { return stopping_; })) return;
    jobs_.pop_front();
    lock.unlock();
    job.slot->finish(creatives.next());
    lock.lock();
  }
}

}  // namespace toydeck::platform
