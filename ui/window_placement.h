// SPDX-License-Identifier: MIT
#pragma once
// Where the app's window opens. The first time it fits the display's usable area (the screen less
// panels and docks): portrait 9:16 like the layout, at most 90 % of the usable height, centred.
// After that it opens where the person left it, as long as that place still lies on one of the
// displays present; a place on a display since unplugged, or larger than any usable area, falls
// back to a fitted window. Pure: no SDL.
#include <cstdint>
#include <optional>
#include <span>

namespace toydeck::platform {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;

  // In 64 bits: a place read from a person's settings may be anything an int holds.
  std::int64_t right() const { return std::int64_t{x} + width; }
  std::int64_t bottom() const { return std::int64_t{y} + height; }
  bool holds(const ScreenRect& r) const {
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
  }
  bool operator==(const ScreenRect&) const = default;
};

// The smallest window, a third of the 1080x1920 layout: there the smallest text the scenes draw
// (the cards' 16-unit badges, READ and FIRING) is 5 px of bold capitals and the banner advert's
// words about as high, each still crisp and readable; a sixth (180x320) left them unreadable and
// the banner a blank box. The window cannot be made smaller, and a remembered window below it is
// not kept.
inline constexpr int kSmallestWindowWidth = 360;
inline constexpr int kSmallestWindowHeight = 640;

// The first window on a display whose usable area is `usable`: never smaller than the smallest
// window where the area holds that.
ScreenRect fitted_window(const ScreenRect& usable);

// The window to open: `remembered` when it lies wholly in one of the `displays` (usable areas)
// and is not too small; otherwise the remembered size centred on the first display when it fits
// there; otherwise a fitted window on the first display. With no display known, `remembered`
// or a 540x960 window at the origin.
ScreenRect place_window(std::optional<ScreenRect> remembered, std::span<const ScreenRect> displays);

}  // namespace toydeck::platform
