// SPDX-License-Identifier: MIT
#pragma once
// A notice drawn over the scene at the top of the window: a title and a few lines, for what a
// content author must see at once (a changed scene file that has errors and was not reloaded).
#include <string>
#include <vector>

namespace toydeck::platform {

class Painter;

struct Notice {
  std::string title;
  std::vector<std::string> lines;
  bool empty() const { return title.empty() && lines.empty(); }
};

// Up to six lines are drawn, each wrapped to the window's width; "… and N more" says the rest.
void paint_notice(Painter& painter, const Notice& notice);

}  // namespace toydeck::platform
