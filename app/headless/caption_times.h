// SPDX-License-Identifier: MIT
#pragma once
// When each phrase of a run was on the caption strip, frame by frame: `toydeck run --captions
// FILE` writes it, one phrase a line, `FIRST<TAB>LAST<TAB>CLIP<TAB>WORDS`, FIRST and LAST the
// first and last frame it was shown in, in the order the phrases started.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/captions/caption_track.h"

namespace toydeck::app {

class CaptionTimes {
 public:
  // After frame `index` has run: what the strip shows in it.
  void frame(std::int64_t index, const std::vector<Phrase>& sounding);
  // Ends the phrases still sounding at the last frame and writes every phrase.
  void write(std::ostream& out);

  struct Shown {
    std::int64_t first = 0, last = 0;
    std::string clip, words;
    VoiceId voice = -1;
    Micros start = 0;
  };
  const std::vector<Shown>& shown() const { return shown_; }

 private:
  std::vector<Shown> shown_;
  std::vector<std::size_t> open_;  // into shown_: the phrases on the strip in the last frame
  std::int64_t last_frame_ = -1;
};

}  // namespace toydeck::app
