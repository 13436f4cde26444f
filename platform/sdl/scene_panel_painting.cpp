// SPDX-License-Identifier: MIT
// Drawing the inspector's panel: a header with the filter, the tree rows, then the details of
// the selection and the scene's pending work.
#include <string>

#include "engine/runtime.h"
#include "engine/scene.h"
#include "platform/sdl/painter.h"
#include "ui/scene_panel.h"

namespace toydeck::platform {

namespace {
constexpr float kFont = 24, kIndent = 28, kPad = 16;
constexpr Color kPanel{16, 20, 28, 250}, kHeader{40, 48, 64, 255}, kSelected{44, 84, 160, 255},
    kText{232, 236, 242, 255}, kDim{140, 148, 160, 255}, kHeading{250, 204, 92, 255},
    kWarning{248, 113, 113, 255}, kOn{74, 222, 128, 255}, kOff{100, 108, 120, 255};
}  // namespace

// Everything is placed from one cursor, y, which moves down past the header, then row by row
// through the tree. Nothing is clipped, so each text gets the width left up to kPad from the right
// edge.
void paint_inspector(Painter& painter, Inspector& inspector, Scene& scene) {
  const LayoutRect panel = Inspector::kPanel;
  const float h = Inspector::kRowHeight;
  painter.fill(panel, kPanel);
  painter.fill({panel.x, panel.y, panel.width, 48}, kHeader);
  painter.text_line({kPad, panel.y + 12}, panel.width - 2 * kPad, inspector.title(scene), kFont,
                    kText, true);

  float y = panel.y + 48;
  for (const InspectorRow& row : inspector.rows(scene)) {
    if (row.selected) painter.fill({0, y, panel.width, h}, kSelected);
    // At depth 2 this gives 16 + 28 * 2 = 72, which puts the lamps at 80 and 98 and the text at
    // 114.
    const float x = kPad + kIndent * float(row.depth);
    // Two lamps: the own flag, then active in the hierarchy.
    painter.circle({x + 8, y + h / 2}, 7, row.active_self ? kOn : kOff);
    painter.circle({x + 26, y + h / 2}, 7, row.active_in_hierarchy ? kOn : kOff);
    // A row without children gets two spaces in place of an arrow, so that its text still stands
    // clear of the lamps.
    const char* arrow = !row.has_children ? "  " : row.expanded ? "\u25be " : "\u25b8 ";
    painter.text_line({x + 42, y + 8}, panel.width - x - 42 - kPad, arrow + row.text, kFont,
                      row.active_in_hierarchy ? kText : kDim);
    y += h;
  }

  // Worked out from kTreeRows and not from where the loop left y, so the details stay put when the
  // tree has few rows.
  y = panel.y + 48 + h * float(Inspector::kTreeRows) + 8;
  painter.fill({0, y - 4, panel.width, 2}, kHeader);
  const float line = 34;
  std::size_t shown = 0;
  for (const InspectorLine& l : inspector.details(scene, scene.runtime().now())) {
    if (shown++ >= Inspector::kDetailLines) break;
    // A heading keeps its colour even if it is also an empty reference; only headings are bold.
    painter.text_line({kPad, y + 4}, panel.width - 2 * kPad, l.text, kFont - 2,
                      l.heading           ? kHeading
                      : l.empty_reference ? kWarning
                                          : kText,
                      l.heading);
    y += line;
  }
}

}  // namespace toydeck::platform
