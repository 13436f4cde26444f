// SPDX-License-Identifier: MIT
#include "ui/window_placement.h"

#include <algorithm>

namespace toydeck::platform {

namespace {

// Works out window rectangles in whole pixels, from the usable areas alone. A remembered place is
// tried as it is, then centred on the first display, and gives way to a fitted 9:16 window if
// neither lies wholly inside. Sizes are settled before centring.
constexpr int kLayoutAspectWidth = 9, kLayoutAspectHeight = 16;

ScreenRect centred(int width, int height, const ScreenRect& in) {
  return {in.x + (in.width - width) / 2, in.y + (in.height - height) / 2, width, height};
}

bool readable(const ScreenRect& r) {
  return r.width >= kSmallestWindowWidth && r.height >= kSmallestWindowHeight;
}

}  // namespace

ScreenRect fitted_window(const ScreenRect& usable) {
  // 90 % of the height, or less when the usable area is too narrow for 9:16 at that height.
  int height = usable.height * 9 / 10;
  height = std::min(height, usable.width * kLayoutAspectHeight / kLayoutAspectWidth);
  // A 1366x700 area gives 630, raised to 640 and so 360 wide.
  if (usable.height >= kSmallestWindowHeight && usable.width >= kSmallestWindowWidth)
    height = std::max(height, kSmallestWindowHeight);
  const int width = height * kLayoutAspectWidth / kLayoutAspectHeight;
  return centred(width, height, usable);
}

ScreenRect place_window(std::optional<ScreenRect> remembered,
                        std::span<const ScreenRect> displays) {
  if (displays.empty()) return remembered.value_or(ScreenRect{0, 0, 540, 960});
  if (remembered && readable(*remembered)) {
    for (const ScreenRect& d : displays)
      if (d.holds(*remembered)) return *remembered;
    // A size too big for the display gets a corner outside it, which the check below rejects.
    const ScreenRect moved = centred(remembered->width, remembered->height, displays.front());
    if (displays.front().holds(moved)) return moved;
  }
  return fitted_window(displays.front());
}

}  // namespace toydeck::platform
