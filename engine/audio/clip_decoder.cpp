// SPDX-License-Identifier: MIT
#include "engine/audio/clip_decoder.h"

#include <malloc.h>

#include <algorithm>

namespace toydeck::audio {

ClipDecoder::ClipDecoder(std::function<ClipLibrary::Reading(const std::string&)> read)
    : read_(std::move(read)), thread_([this] { run(); }) {}

ClipDecoder::~ClipDecoder() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_one();
  thread_.join();
}

bool ClipDecoder::is_pending(const std::string& clip) const {
  return decoding_ == clip || std::find(queue_.begin(), queue_.end(), clip) != queue_.end();
}

void ClipDecoder::request(const std::string& clip) {
  {
    const std::lock_guard lock(mutex_);
    const bool finished = std::any_of(finished_.begin(), finished_.end(),
                                      [&](const Done& d) { return d.first == clip; });
    if (finished || is_pending(clip)) return;
    queue_.push_back(clip);
  }
  work_.notify_one();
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
  done_.wait(lock, [&] {
    return stopping_ || std::any_of(finished_.begin(), finished_.end(),
                                    [&](const Done& d) { return d.first == clip; });
  });
}

std::vector<ClipDecoder::Done> ClipDecoder::take_done() {
  const std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void ClipDecoder::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    decoding_ = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    ClipLibrary::Reading reading = read_(decoding_);
    lock.lock();
    finished_.emplace_back(std::exchange(decoding_, {}), std::move(reading));
    done_.notify_all();
    // The files read on the way are freed by now, but this thread's heap keeps the room they
    // took; handing it back once a scene's clips are done keeps the app as small as it was.
    if (queue_.empty()) {
#if defined(__GLIBC__)  // glibc's own call; other C libraries have no such cache to hand back
      lock.unlock();
      malloc_trim(0);
      lock.lock();
#endif
    }
  }
}

}  // namespace toydeck::audio
