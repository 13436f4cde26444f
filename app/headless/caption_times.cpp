// SPDX-License-Identifier: MIT
#include "app/headless/caption_times.h"

#include <algorithm>

namespace toydeck::app {

void CaptionTimes::frame(std::int64_t index, const std::vector<Phrase>& sounding) {
  // A phrase is the same one while its voice and its start stay (a replay starts a new one).
  std::vector<std::size_t> still;
  for (const Phrase& p : sounding) {
    auto open = std::find_if(open_.begin(), open_.end(), [&](std::size_t i) {
      return shown_[i].voice == p.voice && shown_[i].start == p.start;
    });
    if (open != open_.end()) {
      still.push_back(*open);
    } else {
      still.push_back(shown_.size());
      shown_.push_back({index, index, p.clip, p.words, p.voice, p.start});
    }
  }
  for (std::size_t i : still) shown_[i].last = index;
  open_ = std::move(still);
  last_frame_ = index;
}

void CaptionTimes::write(std::ostream& out) {
  for (const Shown& s : shown_)
    out << s.first << '\t' << s.last << '\t' << s.clip << '\t' << s.words << '\n';
}

}  // namespace toydeck::app
