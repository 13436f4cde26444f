// SPDX-License-Identifier: MIT
#include "ui/caption_strip.h"

namespace toydeck::platform {

namespace {

constexpr float kBottom = 1860;  // clear of the banner advert's corner (y 1870 on)

}  // namespace

LayoutRect caption_button_rect() {
  return {948, 20, 112, 100};
}

LayoutRect no_sound_notice_rect() {
  const LayoutRect cc = caption_button_rect();
  constexpr float kWidth = 190, kHeight = 50, kGap = 10;
  return {cc.right() - kWidth, cc.bottom() + kGap, kWidth, kHeight};
}

LayoutRect caption_strip_rect(std::size_t lines) {
  if (lines == 0) return {};
  const float height = float(lines) * kCaptionLineHeight + 2 * kCaptionPadding;
  return {30, kBottom - height, 1020, height};
}

}  // namespace toydeck::platform
