// SPDX-License-Identifier: MIT
#include "engine/audio/clip_decoder.h"

#include <malloc.h>

#include <algorithm>

namespace toydeck::audio {

ClipDecoder::ClipDecoder(std::function<ClipLibrary::Reading(const std::string&)> read,
                         WorkerOptions::Mode mode)
    : read_(std::move(read)),
      worker_([this](const Worker::Turn& t) { return turn(t); },
              WorkerOptions::in(mode, "clip-decode")) {}

ClipDecoder::~ClipDecoder() {
  worker_.stop();
}

bool ClipDecoder::is_pending(const std::string& clip) const {
  return decoding_ == clip || std::find(queue_.begin(), queue_.end(), clip) != queue_.end();
}

bool ClipDecoder::is_finished(const std::string& clip) const {
  return std::any_of(finished_.begin(), finished_.end(),
                     [&](const Done& d) { return d.first == clip; });
}

void ClipDecoder::request(const std::string& clip) {
  {
    const std::lock_guard lock(mutex_);
    if (is_finished(clip) || is_pending(clip)) return;
    queue_.push_back(clip);
  }
  worker_.wake();
}

void ClipDecoder::cancel_queued() {
  const std::lock_guard lock(mutex_);
  queue_.clear();
}

void ClipDecoder::wait(const std::string& clip) {
  std::unique_lock lock(mutex_);
  if (const auto it = std::find(queue_.begin(), queue_.end(), clip); it != queue_.end()) {
    queue_.erase(it);
    queue_.push_front(clip);
  }
  if (worker_.runs_inline()) {
    while (!is_finished(clip) && !queue_.empty() && queue_.front() == clip) decode_next(lock);
    return;
  }
  done_.wait(lock, [&] { return worker_.stop_flag().load() || is_finished(clip); });
}

std::vector<ClipDecoder::Done> ClipDecoder::take_done() {
  const std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void ClipDecoder::decode_next(std::unique_lock<std::mutex>& lock) {
  decoding_ = std::move(queue_.front());
  queue_.pop_front();
  lock.unlock();
  ClipLibrary::Reading reading = read_(decoding_);
  lock.lock();
  finished_.emplace_back(std::exchange(decoding_, {}), std::move(reading));
  trimmed_ = false;
  done_.notify_all();
}

// One clip a turn.
Worker::Clock::time_point ClipDecoder::turn(const Worker::Turn&) {
  std::unique_lock lock(mutex_);
  if (!queue_.empty()) {
    decode_next(lock);
    return Worker::kAgain;
  }
  // The files read on the way are freed by now, but the heap keeps the room they took; handing
  // it back once a scene's clips are done keeps the app as small as it was.
  if (!std::exchange(trimmed_, true)) {
#if defined(__GLIBC__)  // glibc's own call; other C libraries have no such cache to hand back
    lock.unlock();
    malloc_trim(0);
#endif
  }
  return Worker::kWhenWoken;
}

}  // namespace toydeck::audio
