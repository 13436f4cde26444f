// SPDX-License-Identifier: MIT
#pragma once
// One turn of the window's frame loop, for a host to drive: the desktop calls step() and waits
// for input as long as it says (platform/sdl DesktopWindow::wait_for_input); a browser calls it
// from its animation-frame callback. Nothing in a turn waits or sleeps.
//
// A turn takes the input that came, runs the frames that are due at the fixed step (those missed
// run undrawn; after a stall the pacer skips the time lost), draws once if any frame ran, and
// gives the background workers that run on the frame loop their turn (engine/worker.h). After a
// rest (below) the frames slept past run first, then the input, so that it lands in the frame of
// the moment it came.
//
// At rest the host sleeps past frames: with a `next_work` stage, frames that have nothing to do
// (Runtime::next_work_due) are not woken for, up to kLongestRest; they run, undrawn, when the
// host wakes for the next one that has work, for input or for a worker.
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
    // After a turn: the game time of the next frame that must run on time (Runtime::
    // next_work_due, or anything at or before the last frame's time for the very next one).
    // Unset: every frame is woken for.
    std::function<Micros()> next_work;
  };
  // The longest the host sleeps past frames: what the frames notice only by looking (an
  // advert loaded, a file changed) shows this late at most.
  static constexpr std::chrono::milliseconds kLongestRest{250};

  FrameLoop(FramePacer& pacer, Stages stages) : pacer_(pacer), stages_(std::move(stages)) {}

  // Runs one turn; returns how long the host may sleep before the next (zero: at once). Input
  // may end the sleep early: the next turn takes it.
  Clock::duration step() {
    const std::int64_t due = pacer_.frames_due();
    // After a rest the frames slept past, which have nothing to do and change no object the
    // window's layout points to, run before the input that ended it; after a slow turn the
    // input comes first, on the frame on screen, as the missed frames may change the scene. A
    // host woken late has the frame with work due too: it, and those after it, run after the
    // input, which is read against the layout on screen (a scene it replaces would leave that
    // layout pointing at objects that are gone).
    std::int64_t before_input = 0;
    if (std::exchange(rested_, false))
      while (before_input < due - 1 &&
             pacer_.game_time(pacer_.next_frame() + before_input) < rest_work_)
        ++before_input;
    bool going_on = true;
    for (std::int64_t i = 0; i < before_input && going_on; ++i) going_on = run_frame();
    if (!stages_.input()) return Clock::duration::zero();
    if (due > 0) {
      stages_.before_frames();
      for (std::int64_t i = before_input; i < due && going_on; ++i) going_on = run_frame();
      stages_.draw();
    }
    const Clock::time_point now = pacer_.now();
    Clock::time_point next = pacer_.next_due();
    if (stages_.next_work) {
      const Clock::time_point longest = now + kLongestRest;
      const Micros work = stages_.next_work();
      const Micros latest =
          last_frame_ + std::chrono::duration_cast<std::chrono::microseconds>(kLongestRest).count();
      const Clock::time_point rest =
          work >= latest ? longest : std::min(longest, pacer_.due_at_game_time(work));
      if (rest > next) {
        next = rest;
        pacer_.rest_until(rest);
        rested_ = true;
        rest_work_ = work;
      }
    }
    next = std::min(next, run_inline_workers(now));
    return std::max(next - now, Clock::duration::zero());
  }

 private:
  bool run_frame() {
    last_frame_ = pacer_.take_frame();
    return stages_.frame(last_frame_);
  }

  FramePacer& pacer_;
  Stages stages_;
  Micros last_frame_ = 0;  // the game time of the last frame taken
  bool rested_ = false;    // the last turn let the host sleep past frames
  Micros rest_work_ = 0;   // until the game time of the next frame with work
};

}  // namespace toydeck::platform
