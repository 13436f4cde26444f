// SPDX-License-Identifier: MIT
// The index finds every rect that overlaps an area, those reaching off its grid and moved ones
// included, and leaves out those far from it.
#include "ui/rect_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "ui/damage.h"

namespace toydeck::platform {
namespace {

TEST(RectIndex, FindsWhatOverlapsAndLittleElse) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const LayoutRect rects[] = {
      {0, 0, 540, 960},      // 0: everything
      {10, 10, 20, 20},      // 1: top-left corner
      {500, 900, 30, 30},    // 2: bottom-right corner
      {-400, 400, 200, 50},  // 3: off the left edge
      {300, 2000, 50, 50},   // 4: below the bottom
      {nan, nan, 10, 10},    // 5: nowhere
      {200, 400, 100, 100},  // 6: the middle
  };
  RectIndex index;
  index.reset({0, 0, 540, 960}, 27);
  for (std::uint32_t i = 0; i < std::size(rects); ++i) index.add(i, rects[i]);
  std::vector<std::uint32_t> found;
  const LayoutRect areas[] = {{0, 0, 40, 40},    {250, 450, 10, 10}, {-300, 420, 50, 10},
                              {0, 950, 540, 10}, {520, 910, 5, 5},   {300, 1990, 20, 20},
                              {0, 0, 540, 960}};
  for (const LayoutRect& area : areas) {
    index.query(area, found);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    for (std::uint32_t i = 0; i < std::size(rects); ++i)
      if (overlaps(rects[i], area)) {
        EXPECT_NE(std::find(found.begin(), found.end(), i), found.end())
            << "rect " << i << " overlaps area at " << area.x << "," << area.y;
      }
  }
  index.query({250, 450, 10, 10}, found);
  EXPECT_EQ(found, (std::vector<std::uint32_t>{0, 6})) << "a small area asks only its cells";

  index.remove(6, rects[6]);
  index.add(6, {20, 20, 5, 5});
  index.query({250, 450, 10, 10}, found);
  EXPECT_EQ(found, (std::vector<std::uint32_t>{0})) << "moved away";
  index.query({0, 0, 40, 40}, found);
  EXPECT_EQ(found, (std::vector<std::uint32_t>{0, 1, 5, 6}))
      << "moved here, in order (the rect that is nowhere is kept in the first cell)";
}

}  // namespace
}  // namespace toydeck::platform
