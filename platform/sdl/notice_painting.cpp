// SPDX-License-Identifier: MIT
#include "platform/sdl/notice_painting.h"

#include <algorithm>

#include "platform/sdl/painter.h"

namespace toydeck::platform {

namespace {
constexpr std::size_t kMostLines = 6;
constexpr float kMargin = 24, kTitleHeight = 64, kLineHeight = 124, kFontSize = 24;
constexpr Color kPanel{120, 20, 28, 235}, kText{255, 244, 240, 255};
}  // namespace

void paint_notice(Painter& painter, const Notice& notice) {
  if (notice.empty()) return;
  const std::size_t shown = std::min(notice.lines.size(), kMostLines);
  const bool more = notice.lines.size() > shown;
  const float width = 1080 - 2 * kMargin;
  const float height = kTitleHeight + kLineHeight * float(shown + (more ? 1 : 0)) + kMargin;
  painter.fill({kMargin, kMargin, width, height}, kPanel, 18);
  painter.text({kMargin, kMargin + 8, width, kTitleHeight}, notice.title, 32, kText, true);
  float y = kMargin + kTitleHeight;
  for (std::size_t i = 0; i < shown; ++i, y += kLineHeight)
    painter.text({2 * kMargin, y, width - 2 * kMargin, kLineHeight}, notice.lines[i], kFontSize,
                 kText, false);
  if (more)
    painter.text({2 * kMargin, y, width - 2 * kMargin, kLineHeight},
                 "\u2026 and " + std::to_string(notice.lines.size() - shown) + " more", kFontSize,
                 kText, false);
}

}  // namespace toydeck::platform
