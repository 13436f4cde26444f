// SPDX-License-Identifier: MIT
#pragma once
// One turn of the window's frame loop, for a host to drive: the desktop calls step() and waits
// for input as long as it says (platform/sdl DesktopWindow::wait_for_input); a browser calls it
// from its animation-frame callback. Nothing in a turn waits or sleeps.
//
// A turn takes the input that came, runs the frames that are due at the fixed step (those missed
// run undrawn; after a stall the pacer skips the time lost), draws once if any frame ran, and
// gives the background workers that run on the frame loop their turn (engine/worker.h).
#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include "engine/game_time.h"
#include "engine/worker.h"
#include "ui/frame_pacer.h"

namespace toydeck::platform {

class FrameLoop {
 public:
  using Clock = FramePacer::Clock;

  struct Stages {
    std::function<bool()> input;          // the window's events in; false: ending, no frames
    std::function<void()> before_frames;  // once a turn that has frames due, before them
    std::function<bool(Micros)> frame;    // runs one frame at its game time; false: no more now
    std::function<void()> draw;           // after the frames: draws what changed
  };

  FrameLoop(FramePacer& pacer, Stages stages) : pacer_(pacer), stages_(std::move(stages)) {}

  // Runs one turn; returns how long the host may sleep before the next (zero: at once). Input
  // may end the sleep early: the next turn takes it.
  Clock::duration step() {
    if (!stages_.input()) return Clock::duration::zero();
    if (const std::int64_t due = pacer_.frames_due(); due > 0) {
      stages_.before_frames();
      for (std::int64_t i = 0; i < due; ++i)
        if (!stages_.frame(pacer_.take_frame())) break;
      stages_.draw();
    }
    const Clock::time_point now = pacer_.now();
    const Clock::time_point next = std::min(pacer_.next_due(), run_inline_workers(now));
    return std::max(next - now, Clock::duration::zero());
  }

 private:
  FramePacer& pacer_;
  Stages stages_;
};

}  // namespace toydeck::platform
