// SPDX-License-Identifier: MIT
#pragma once
// Game time for the window: the same fixed step as a headless run, frame k at
// round(k * 10^6 / fps) microseconds, each frame run when the monotonic clock reaches its time.
// When the app falls behind (a slow frame, a busy machine) the frames missed are due at once,
// to be run without drawing; after a stall longer than a quarter of a second (the window
// dragged, the machine asleep) the missed time is dropped instead of replayed, and the frames
// go on from there. So a recorded session replays headless to the same trace.
//
// A host that sleeps past frames on purpose, because they have nothing to do (rest_until), gets
// them all back when it wakes: only lateness beyond the planned wake counts as a stall.
#include <algorithm>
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
    const Clock::time_point expected = std::max(due_at(next_), rest_end_);
    if (now - expected > kLongestCatchUp) {
      *origin_ += now - due_at(next_);  // the stall is skipped: the next frame is due now
      rest_end_ = {};
      return 1;
    }
    std::int64_t due = 1;
    while (due_at(next_ + due) <= now) ++due;
    return due;
  }

  // The game time of the next frame, which counts as run from now on.
  Micros take_frame() { return frame_time(next_++, fps_); }

  // The host means to sleep until `until`, past the frames due before it: they are run when it
  // wakes, not skipped as a stall.
  void rest_until(Clock::time_point until) { rest_end_ = until; }
  // When the first frame at or after game time `t` is due on the monotonic clock.
  Clock::time_point due_at_game_time(Micros t) const {
    if (!origin_) return source_();
    std::int64_t k =
        std::max<std::int64_t>(next_, t / 1'000'000 * fps_ + (t % 1'000'000) * fps_ / 1'000'000);
    while (frame_time(k, fps_) < t) ++k;
    return due_at(k);
  }

  // When the next frame is due on the monotonic clock (now, before the first call).
  Clock::time_point next_due() const { return origin_ ? due_at(next_) : source_(); }
  std::int64_t next_frame() const { return next_; }
  // The game time of frame `k`.
  Micros game_time(std::int64_t k) const { return frame_time(k, fps_); }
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
  Clock::time_point rest_end_{};
};

}  // namespace toydeck::platform
