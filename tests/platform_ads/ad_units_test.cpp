// SPDX-License-Identifier: MIT
#include "build_config/ad_units.h"

#include <gtest/gtest.h>

namespace {

// The generated header carries the build's settings, unchanged.
static_assert(!toydeck::ad_units::banner.empty());
static_assert(toydeck::ad_units::banner != toydeck::ad_units::full_screen);

TEST(AdUnits, AreTheConfiguredSettings) {
  EXPECT_EQ(toydeck::ad_units::banner, EXPECTED_BANNER);
  EXPECT_EQ(toydeck::ad_units::full_screen, EXPECTED_FULL_SCREEN);
}

}  // namespace
