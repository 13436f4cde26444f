// SPDX-License-Identifier: MIT
#include "platform/sdl/notice_painting.h"

#include "platform/sdl/painter.h"

namespace toydeck::platform {

namespace {
// Paints a notice as a filled panel with its title, close sign and lines on top, taking the
// rectangles from the notice's own layout functions.
constexpr float kFontSize = 24;
constexpr Color kErrorPanel{120, 20, 28, 235}, kErrorText{255, 244, 240, 255};
constexpr Color kWarningPanel{196, 128, 16, 240}, kWarningText{28, 18, 4, 255};
}  // namespace

void paint_notice(Painter& painter, const Notice& notice) {
  if (notice.empty()) return;
  // Every tone other than Warning gets the error colours.
  const bool warning = notice.tone == NoticeTone::Warning;
  const Color text = warning ? kWarningText : kErrorText;
  painter.fill(notice_panel(notice), warning ? kWarningPanel : kErrorPanel, 18);
  painter.text(notice_title(notice), notice.title, 32, text, true);
  painter.text(notice_close_button(notice), "\u00d7", 48, text, true);
  const std::vector<std::string> lines = notice_lines_shown(notice);
  // The index ties each string to its rectangle, so both must count the same shown lines.
  for (std::size_t i = 0; i < lines.size(); ++i)
    painter.text(notice_line(notice, i), lines[i], kFontSize, text, false);
}

}  // namespace toydeck::platform
