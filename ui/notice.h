// SPDX-License-Identifier: MIT
#pragma once
// A notice over the top of the window, for what a content author must see at once: a scene
// that failed to load when entered, a changed scene file that has errors and was not reloaded
// (red), or one that was reloaded with warnings (amber). It stays until it is closed, by its ×
// or by Escape (the Back key), or replaced; the scene under it runs and takes presses meanwhile.
//
// This is its content and where its parts are in the 1080x1920 layout, with no SDL in it;
// paint_notice draws it and the window closes it.
#include <cstddef>
#include <string>
#include <vector>

#include "ui/layout.h"

namespace toydeck::platform {

enum class NoticeTone { Error, Warning };

struct Notice {
  std::string title;
  std::vector<std::string> lines;  // one problem each, `file:line:col: message`
  NoticeTone tone = NoticeTone::Error;
  bool empty() const { return title.empty() && lines.empty(); }
};

// Up to this many lines are shown, then "… and N more".
inline constexpr std::size_t kNoticeMostLines = 5;

// The whole panel, which takes the presses on it; empty for an empty notice.
LayoutRect notice_panel(const Notice& notice);
// The × in its top right corner that closes it.
LayoutRect notice_close_button(const Notice& notice);
// Where its title and its shown line `i` (of notice_lines_shown) are written.
LayoutRect notice_title(const Notice& notice);
LayoutRect notice_line(const Notice& notice, std::size_t i);

// The lines shown, "… and N more" included.
std::vector<std::string> notice_lines_shown(const Notice& notice);

}  // namespace toydeck::platform
