// SPDX-License-Identifier: MIT
#pragma once
// Which part of the window a new frame changes, so that the software renderer redraws only that
// part. Each drawn object is reduced to an item: the object, a digest of how it looks (place,
// fill, picture, text, slider, pressed or not) and the pixels it covers. Comparing the items on
// screen with the next frame's gives the area to draw again: both places of every object that
// looks different, appeared or went away. The lens glowing draws the lens, not the belt.
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/layout.h"

namespace toydeck {
class SceneObject;
}

namespace toydeck::platform {

struct DrawnItem {
  const SceneObject* object = nullptr;
  std::uint64_t look = 0;
  LayoutRect bounds;        // in pixels: everything it draws, text running over its rect included
  std::uint32_t entry = 0;  // its place in the layout
};

// The smallest rect covering every difference between `before` and `after` (both in drawing
// order), or none when they draw the same. An object moved in the drawing order counts as
// changed, as it may now cover others.
std::optional<LayoutRect> damaged_area(const std::vector<DrawnItem>& before,
                                       const std::vector<DrawnItem>& after);

LayoutRect united(const LayoutRect& a, const LayoutRect& b);
bool overlaps(const LayoutRect& a, const LayoutRect& b);

}  // namespace toydeck::platform
