// SPDX-License-Identifier: MIT
#pragma once
// Decodes clips in the background (a Worker, engine/worker.h), in the order they were asked for,
// so that entering a scene does not wait for all its clips: the frame thread asks for each and
// picks up what is done once a frame. A clip that must sound now is put first and waited for
// (wait()), so a first play still sounds in its frame. Without threads the frame loop decodes
// one clip a turn, and wait() decodes on the spot.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/worker.h"

namespace toydeck::audio {

class ClipDecoder {
 public:
  using Done = std::pair<std::string, ClipLibrary::Reading>;  // the clip's path, what came of it

  // `read` runs on the decoder's thread (ClipLibrary::read).
  explicit ClipDecoder(std::function<ClipLibrary::Reading(const std::string&)> read,
                       WorkerOptions::Mode mode = WorkerOptions::default_mode());
  ~ClipDecoder();  // stops after the clip being decoded; the rest are dropped
  ClipDecoder(const ClipDecoder&) = delete;
  ClipDecoder& operator=(const ClipDecoder&) = delete;

  // Asks for a clip; one asked for already and not yet taken is not asked for twice.
  void request(const std::string& clip);
  // Drops the requests not yet begun (a scene ended).
  void cancel_queued();
  // Puts `clip` first and blocks until it is done. It must have been requested.
  void wait(const std::string& clip);
  // The clips done since the last call, in the order they were finished.
  std::vector<Done> take_done();

 private:
  Worker::Clock::time_point turn(const Worker::Turn& turn);
  void decode_next(std::unique_lock<std::mutex>& lock);  // the first queued clip
  bool is_pending(const std::string& clip) const;        // queued or being decoded
  bool is_finished(const std::string& clip) const;

  std::function<ClipLibrary::Reading(const std::string&)> read_;
  mutable std::mutex mutex_;
  std::condition_variable done_;  // a clip was finished
  std::deque<std::string> queue_;
  std::string decoding_;  // empty when idle
  std::vector<Done> finished_;
  bool trimmed_ = true;  // the heap was handed back since the last clip
  Worker worker_;        // last: starts once everything above is made
};

}  // namespace toydeck::audio
