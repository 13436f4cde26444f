// SPDX-License-Identifier: MIT
#pragma once
// Game time for the window: the same fixed step as a headless run, frame k at
// round(k * 10^6 / fps) microseconds, each frame run when the monotonic clock reaches its time.
// When the app falls behind (a slow frame, a busy machine) the frames missed are due at once,
// to be run without drawing; after a stall longer than a quarter of a second (the window
// dragged, the machine asleep) the missed time is dropped instead of replayed, and the frames
// go on from there. So a recorded session replays headless to the same trace.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/game_time.h"

namespace toydeck::platform {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  using Source = std::function<Clock::time_point()>;
  static constexpr std::chrono::milliseconds kLongestCatchUp{250};

  explicit FramePacer(
      int fps = 60, Source source = [] { return Clock::now(); })
      : fps_(fps), source_(std::move(source)) {}

  // How many frames are due now and have not run: 0 when the next one's time has not come.
  // The first call starts the clock: frame 0 is due at once.
  std::int64_t frames_due() {
    const Clock::time_point now = source_();
    if (!origin_) origin_ = now;
    if (now < due_at(next_)) return 0;
    if (now - due_at(next_) > kLongestCatchUp) {
      *origin_ += now - due_at(next_);  // the stall is skipped: the next frame is due now
      return 1;
    }
    std::int64_t due = 1;
    while (due_at(next_ + due) <= now) ++due;
    return due;
  }

  // The game time of the next frame, which counts as run from now on.
  Micros take_frame() { return frame_time(next_++, fps_); }

  // When the next frame is due on the monotonic clock (now, before the first call).
  Clock::time_point next_due() const { return origin_ ? due_at(next_) : source_(); }
  std::int64_t next_frame() const { return next_; }
  // The monotonic clock it reads.
  Clock::time_point now() const { return source_(); }

 private:
  Clock::time_point due_at(std::int64_t k) const {
    return *origin_ + std::chrono::microseconds(frame_time(k, fps_));
  }

  int fps_;
  Source source_;
  std::optional<Clock::time_point> origin_;
  std::int64_t next_ = 0;
};

}  // namespace toydeck::platform
