// SPDX-License-Identifier: MIT
#pragma once
// A window session written as a headless script, so that `toydeck run FILE` replays it to the
// same trace, event for event and frame for frame: each input is written as the command that
// gives it headless, after a `wait` that brings the replay to the frame before the one the input
// acted in (script commands act in the next frame, as a person's input does). Waits are whole
// microseconds, which the runner reads back exactly.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/game_time.h"

namespace toydeck::app {

class SessionRecorder {
 public:
  // Writes to `out`, which must outlive the recorder; `fps` is the game time's step.
  SessionRecorder(std::FILE* out, int fps = 60);

  // `command` acted in frame `frame` (1 or later: frame 0 is the first scene's load).
  void input(std::int64_t frame, const std::string& command);
  // Writes out what was recorded. The window calls it once a turn's input is all taken and its
  // frame drawn, so that a line on disk means the window shows what that input did (and has
  // turned its text input on): what a window test waits for before it looks or types.
  void flush();
  // The session ended after running `frames` frames: the replay runs as long. False when a
  // write failed (a full disk), so the caller can say the recording is incomplete.
  bool finish(std::int64_t frames);

 private:
  void wait_until(std::int64_t frame);

  std::FILE* out_;
  int fps_;
  std::int64_t last_run_ = 0;  // the replay has run frames 0 to this one
};

// What reachability answers within one frame: the real answer taken once before the frame, so
// that every component asks the same and a recorder sees each change at the frame it acts in.
std::string net_word(int reachability);

}  // namespace toydeck::app
