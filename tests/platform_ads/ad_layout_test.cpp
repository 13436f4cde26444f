// SPDX-License-Identifier: MIT
#include "platform/ads/ad_layout.h"

#include <gtest/gtest.h>

namespace toydeck::platform {
namespace {

// With the 320x50 banner, centred x is (1080 - 320) / 2 = 380, right x is 1080 - 320 = 760, bottom
// y is 1920 - 50 = 1870 and centred y is 1870 / 2 = 935.
struct Placement {
  AdPosition position;
  AdRect rect;
};

// A standard 320x50 banner in the 1080x1920 layout, flush against the edges.
// clang-format off
constexpr Placement kPlacements[] = {
    {AdPosition::Top, {380, 0, 320, 50}},
    {AdPosition::Bottom, {380, 1870, 320, 50}},
    {AdPosition::TopLeft, {0, 0, 320, 50}},
    {AdPosition::TopRight, {760, 0, 320, 50}},
    {AdPosition::BottomLeft, {0, 1870, 320, 50}},
    {AdPosition::BottomRight, {760, 1870, 320, 50}},
    {AdPosition::Center, {380, 935, 320, 50}},
};
// clang-format on

TEST(BannerRect, SitsAtItsPositionInTheLayout) {
  for (const Placement& p : kPlacements) {
    EXPECT_EQ(banner_rect(AdSize{}, p.position), p.rect) << to_string(p.position);
  }
}

TEST(CloseRect, LiesInsideTheFullScreenAdvert) {
  EXPECT_GE(kCloseRect.x, 0);
  EXPECT_GE(kCloseRect.y, 0);
  EXPECT_LE(kCloseRect.x + kCloseRect.width, kFullScreenRect.width);
  EXPECT_LE(kCloseRect.y + kCloseRect.height, kFullScreenRect.height);
}

}  // namespace
}  // namespace toydeck::platform
