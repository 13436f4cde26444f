// SPDX-License-Identifier: MIT
#include "ui/notice.h"

#include <algorithm>

namespace toydeck::platform {

namespace {
// Below the CC button's corner (caption_button_rect), so that both stay in reach.
constexpr float kMargin = 24, kTop = 136, kTitleHeight = 72, kLineHeight = 112, kClose = 72;
}  // namespace

// An overflow adds one extra row rather than replacing a listed line: seven lines give the first
// five and then "… and 2 more", so at most six rows come back.
std::vector<std::string> notice_lines_shown(const Notice& notice) {
  const std::size_t shown = std::min(notice.lines.size(), kNoticeMostLines);
  std::vector<std::string> out(notice.lines.begin(), notice.lines.begin() + long(shown));
  if (notice.lines.size() > shown)
    out.push_back("\u2026 and " + std::to_string(notice.lines.size() - shown) + " more");
  return out;
}

// The height follows the rows from notice_lines_shown, so the overflow row gets its space too: six
// rows make 72 + 112 * 6 + 24 = 768 units.
LayoutRect notice_panel(const Notice& notice) {
  if (notice.empty()) return {};
  const float lines = float(notice_lines_shown(notice).size());
  return {kMargin, kTop, kLayoutRect.width - 2 * kMargin,
          kTitleHeight + kLineHeight * lines + kMargin};
}

LayoutRect notice_close_button(const Notice& notice) {
  const LayoutRect panel = notice_panel(notice);
  // Zero width is how notice_panel marks an empty notice, which then has no close button either.
  if (panel.width == 0) return {};
  return {panel.right() - kClose, panel.y, kClose, kClose};
}

LayoutRect notice_title(const Notice& notice) {
  const LayoutRect panel = notice_panel(notice);
  // Ends exactly where the close button begins, so a long title has no room under it.
  return {panel.x + kMargin, panel.y + 8, panel.width - kClose - kMargin, kTitleHeight - 8};
}

LayoutRect notice_line(const Notice& notice, std::size_t i) {
  const LayoutRect panel = notice_panel(notice);
  return {panel.x + kMargin, panel.y + kTitleHeight + kLineHeight * float(i),
          panel.width - 2 * kMargin, kLineHeight};
}

}  // namespace toydeck::platform
