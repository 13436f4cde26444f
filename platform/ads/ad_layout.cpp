// SPDX-License-Identifier: MIT
#include "platform/ads/ad_layout.h"

namespace toydeck::platform {

namespace {

// Where a box starts along one axis: at the low edge, centred, or at the high edge.
enum class Align { Low, Middle, High };

// A position split into its two axes, so that start_along can serve both.
struct Anchor {
  Align horizontal;
  Align vertical;
};

Anchor anchor_of(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return {Align::Middle, Align::Low};
    case AdPosition::Bottom:
      return {Align::Middle, Align::High};
    case AdPosition::TopLeft:
      return {Align::Low, Align::Low};
    case AdPosition::TopRight:
      return {Align::High, Align::Low};
    case AdPosition::BottomLeft:
      return {Align::Low, Align::High};
    case AdPosition::BottomRight:
      return {Align::High, Align::High};
    case AdPosition::Center:
      return {Align::Middle, Align::Middle};
  }
  // Reached only by a value outside the enumerators, which is then placed like Bottom.
  return {Align::Middle, Align::High};
}

// With an extent of 1080 and a length of 320, Middle starts at (1080 - 320) / 2 = 380 and High at
// 760. A length above the extent makes both negative, so the box overhangs the low edge.
int start_along(Align align, int extent, int length) {
  switch (align) {
    case Align::Low:
      return 0;
    case Align::Middle:
      return (extent - length) / 2;
    case Align::High:
      return extent - length;
  }
  return 0;
}

}  // namespace

// The size passes through unclamped: 320x50 at Bottom gives x 380, y 1870.
AdRect banner_rect(AdSize size, AdPosition position) {
  const Anchor anchor = anchor_of(position);
  return {start_along(anchor.horizontal, kLayoutWidth, size.width),
          start_along(anchor.vertical, kLayoutHeight, size.height), size.width, size.height};
}

}  // namespace toydeck::platform
