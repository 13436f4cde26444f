// SPDX-License-Identifier: MIT
#pragma once
// How the layout maps onto an output of some pixel size: scaled to fit, aspect ratio kept, and
// centred, leaving a border (letterbox) on the two sides that are too long.
#include <algorithm>

#include "ui/layout.h"

namespace toydeck::platform {

struct Viewport {
  float scale = 1;              // pixels per layout unit
  float x = 0, y = 0;           // the layout's top-left corner, in pixels
  float width = 0, height = 0;  // the layout's size, in pixels

  static Viewport fit(int output_width, int output_height) {
    const float s = std::min(output_width / kLayoutRect.width, output_height / kLayoutRect.height);
    const float w = kLayoutRect.width * s, h = kLayoutRect.height * s;
    return {s, (output_width - w) / 2, (output_height - h) / 2, w, h};
  }

  LayoutRect to_pixels(const LayoutRect& r) const {
    return {x + r.x * scale, y + r.y * scale, r.width * scale, r.height * scale};
  }
  Vec2 to_layout(float pixel_x, float pixel_y) const {
    return {(pixel_x - x) / scale, (pixel_y - y) / scale};
  }
};

}  // namespace toydeck::platform
