// SPDX-License-Identifier: MIT
#pragma once
// The caption strip: the words of every clip that speaks, drawn over the scene while it plays,
// one line a phrase in the order they started, and the CC button that shows whether captions are
// on: what it holds (the front end's to fill each frame) and where it sits. Drawn by
// platform/sdl/caption_strip_painting.h.
#include <string>
#include <vector>

#include "ui/layout.h"

namespace toydeck::platform {

struct CaptionStrip {
  bool on = true;
  std::vector<std::string> lines;  // the phrases sounding now, oldest first
  // No sound device opened: a "No sound" notice under the CC button says so, whether captions are
  // on or off, so that a silent window is not taken for a broken one.
  bool no_sound = false;
  bool operator==(const CaptionStrip&) const = default;
};

// The most lines the strip shows at once: the newest, with "+N more" above them when there are
// more.
inline constexpr std::size_t kCaptionLinesShown = 4;
// A line's height and the margin around the lines, in layout units.
inline constexpr float kCaptionLineHeight = 58;
inline constexpr float kCaptionPadding = 14;

// The CC button, in layout units: the top-right corner, clear of every scene's title.
LayoutRect caption_button_rect();
// The "No sound" notice, in layout units: under the CC button, its right edge on the button's.
LayoutRect no_sound_notice_rect();
// The strip's rect for `lines` phrases (none: empty), along the bottom of the layout.
LayoutRect caption_strip_rect(std::size_t lines);

}  // namespace toydeck::platform
