// SPDX-License-Identifier: MIT
#include "platform/sdl/caption_strip_painting.h"

#include <algorithm>
#include <string>

#include "platform/sdl/painter.h"

namespace toydeck::platform {

namespace {

// Draws the caption controls in a fixed order: the on/off button, then the no-sound notice, then
// the panel of lines. The first two come before the early return, so they appear even when
// captions are off or there is nothing to show. Positions come from shared layout functions, and
// the row height and padding used here have to agree with the panel rectangle those return.
constexpr float kFontSize = 38;
constexpr Color kPanel{0, 0, 0, 175};  // what lies under it still shows
constexpr Color kWords{255, 255, 255, 255};
constexpr Color kMore{170, 182, 218, 255};
constexpr Color kButtonOn{63, 224, 255, 255};
constexpr Color kButtonOff{29, 39, 66, 235};
constexpr Color kButtonTextOn{6, 32, 42, 255};
constexpr Color kButtonTextOff{143, 162, 208, 255};
constexpr Color kNoSound{255, 176, 32, 255};  // amber: a warning, not a control
constexpr Color kNoSoundText{36, 22, 0, 255};

}  // namespace

void paint_caption_strip(Painter& painter, const CaptionStrip& strip) {
  const LayoutRect button = caption_button_rect();
  painter.fill(button, strip.on ? kButtonOn : kButtonOff, 24);
  painter.text(button, "CC", 40, strip.on ? kButtonTextOn : kButtonTextOff, true);
  if (!strip.on) {  // a stroke through the letters: captions are off
    painter.line({button.x + 22, button.bottom() - 22}, {button.right() - 22, button.y + 22}, 6,
                 kButtonTextOff);
  }
  if (strip.no_sound) {
    const LayoutRect notice = no_sound_notice_rect();
    painter.fill(notice, kNoSound, notice.height / 2);
    painter.text(notice, "No sound", 28, kNoSoundText, true);
  }
  if (!strip.on || strip.lines.empty()) return;

  // Taking the minimum also keeps the subtraction below from wrapping around, since both counts
  // are unsigned.
  const std::size_t shown = std::min(strip.lines.size(), kCaptionLinesShown);
  const std::size_t hidden = strip.lines.size() - shown;
  // The "more" line takes a row of its own: with 5 lines and a limit of 3, the panel is asked for
  // 4 rows.
  const LayoutRect panel = caption_strip_rect(shown + (hidden ? 1 : 0));
  painter.fill(panel, kPanel, 22);
  float y = panel.y + kCaptionPadding;
  if (hidden) {
    painter.text({panel.x + 20, y, panel.width - 40, kCaptionLineHeight},
                 "+" + std::to_string(hidden) + " more", 30, kMore, false);
    y += kCaptionLineHeight;
  }
  // Starts at the last lines that fit, so the earliest are the ones left out: 5 lines with 3 shown
  // gives indexes 2, 3 and 4, under "+2 more".
  for (std::size_t i = strip.lines.size() - shown; i < strip.lines.size();
       ++i, y += kCaptionLineHeight)
    painter.text({panel.x + 20, y, panel.width - 40, kCaptionLineHeight}, strip.lines[i], kFontSize,
                 kWords, true);
}

}  // namespace toydeck::platform
