// SPDX-License-Identifier: MIT
#pragma once
// Where adverts sit on screen. Everything here is in layout units of the 1080x1920 portrait
// layout, origin at its top-left corner; the renderer scales the layout to the window.
#include "engine/ad_client.h"

namespace toydeck::platform {

struct AdRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const AdRect&, const AdRect&) = default;
};

inline constexpr int kLayoutWidth = 1080;
inline constexpr int kLayoutHeight = 1920;

// A banner of `size` at `position`, flush against the layout's edges.
AdRect banner_rect(AdSize size, AdPosition position);

// A full-screen advert covers the whole layout.
inline constexpr AdRect kFullScreenRect{0, 0, kLayoutWidth, kLayoutHeight};

// Its close control: a square in the top-right corner, large enough for a thumb.
inline constexpr int kCloseSize = 120;
inline constexpr int kCloseMargin = 32;
inline constexpr AdRect kCloseRect{kLayoutWidth - kCloseMargin - kCloseSize, kCloseMargin,
                                   kCloseSize, kCloseSize};

}  // namespace toydeck::platform
