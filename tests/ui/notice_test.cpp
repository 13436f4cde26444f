// SPDX-License-Identifier: MIT
// A notice's parts: its lines cut to what fits with the rest counted, its × inside it, and both
// clear of the CC button's corner, which stays in reach while a notice is up.
#include "ui/notice.h"

#include <gtest/gtest.h>

#include "ui/caption_strip.h"

namespace toydeck::platform {
namespace {

bool overlap(const LayoutRect& a, const LayoutRect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

TEST(Notice, ShowsItsFirstLinesAndCountsTheRestClearOfTheCaptionButton) {
  struct Case {
    std::size_t lines;
    std::size_t shown;  // "… and N more" included
    const char* last;
  };
  const Case cases[] = {
      {1, 1, "line 1"},
      {5, 5, "line 5"},
      {6, 6, "\u2026 and 1 more"},
      {40, 6, "\u2026 and 35 more"},
  };
  float previous_height = 0;
  for (const Case& c : cases) {
    Notice notice{"Scene \"Gun\" did not load", {}};
    for (std::size_t i = 1; i <= c.lines; ++i) notice.lines.push_back("line " + std::to_string(i));
    const std::vector<std::string> shown = notice_lines_shown(notice);
    ASSERT_EQ(shown.size(), c.shown) << c.lines;
    EXPECT_EQ(shown.back(), c.last) << c.lines;
    const LayoutRect panel = notice_panel(notice), close = notice_close_button(notice);
    EXPECT_GE(panel.height, previous_height) << c.lines;
    previous_height = panel.height;
    EXPECT_TRUE(panel.contains(close.center())) << c.lines;
    EXPECT_FALSE(overlap(panel, caption_button_rect())) << c.lines;
    EXPECT_LE(panel.bottom(), kLayoutRect.height / 2) << c.lines;  // the scene stays in view
  }
  EXPECT_EQ(notice_panel(Notice{}), LayoutRect{});
}

}  // namespace
}  // namespace toydeck::platform
