// SPDX-License-Identifier: MIT
// Where the window opens: fitted to the usable area the first time, then where it was left, as
// long as that is still on a display.
#include "ui/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace toydeck::platform {
namespace {

// Runs a table of remembered places and display areas through place_window and compares each
// result with an exact rectangle. Where a case lists displays, at least one of them must also hold
// the result. An absent remembered place stands for a first window, and an empty display list has
// its own expected rectangle.
struct PlacementCase {
  const char* name;
  std::optional<ScreenRect> remembered;
  std::vector<ScreenRect> displays;
  ScreenRect expected;
};

const ScreenRect laptop{0, 0, 1366, 768};
const ScreenRect with_panel{0, 27, 1920, 1053};  // a top panel of 27 pixels
const ScreenRect second{1920, 0, 1080, 1920};    // a portrait display to the right

// The fitted sizes are 90 percent of the area's height in a 9:16 shape, centred, with fractions
// dropped: on the laptop 768 * 0.9 gives 691, 691 * 9 / 16 gives 388 and (1366 - 388) / 2 gives
// 489. Where that height falls under 640, as 700 * 0.9 = 630 does, 360x640 is expected.
const PlacementCase cases[] = {
    {"FirstWindowOnASmallScreenIs90PercentHighAndCentred",
     std::nullopt,
     {laptop},
     {489, 38, 388, 691}},
    {"FirstWindowKeepsClearOfPanels", std::nullopt, {with_panel}, {694, 80, 532, 947}},
    {"AShortAreaStillGetsTheSmallestReadableWindow",
     std::nullopt,
     {{0, 0, 1024, 700}},
     {332, 30, 360, 640}},
    {"ANarrowAreaLimitsTheWidthInstead", std::nullopt, {{0, 0, 400, 1000}}, {0, 144, 399, 711}},
    {"ARememberedPlaceOnADisplayIsKept",
     ScreenRect{100, 50, 400, 700},
     {laptop},
     {100, 50, 400, 700}},
    {"ARememberedPlaceOnTheSecondDisplayIsKept",
     ScreenRect{2000, 100, 900, 1600},
     {with_panel, second},
     {2000, 100, 900, 1600}},
    {"APlaceOnAnUnpluggedDisplayKeepsItsSizeOnThePrimary",
     ScreenRect{2000, 100, 360, 640},
     {laptop},
     {503, 64, 360, 640}},
    {"APlacePartlyOffScreenIsMovedOnScreen",
     ScreenRect{1200, 600, 360, 640},
     {laptop},
     {503, 64, 360, 640}},
    {"ARememberedSizeTooLargeForAnyDisplayIsFitted",
     ScreenRect{0, 0, 900, 1600},
     {laptop},
     {489, 38, 388, 691}},
    {"ARememberedSizeTooSmallToReadIsFitted",
     ScreenRect{10, 10, 90, 160},
     {laptop},
     {489, 38, 388, 691}},
    {"ARememberedSizeJustUnderTheSmallestIsFitted",
     ScreenRect{10, 10, 359, 640},
     {laptop},
     {489, 38, 388, 691}},
    {"APlaceAtTheEndOfTheNumbersIsFitted",  // as a hand-edited settings file may say
     ScreenRect{2'000'000'000, 2'000'000'000, 2'000'000'000, 2'000'000'000},
     {laptop},
     {489, 38, 388, 691}},
    {"NoDisplayKnownKeepsTheDefault", std::nullopt, {}, {0, 0, 540, 960}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlacementCase.
void PrintTo(const PlacementCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacement, OpensOnScreen) {
  const PlacementCase& c = GetParam();
  const ScreenRect placed = place_window(c.remembered, c.displays);
  EXPECT_EQ(placed, c.expected) << placed.x << "," << placed.y << " " << placed.width << "x"
                                << placed.height;
  // With no displays the loop would leave on_screen false and fail the default-size case.
  if (!c.displays.empty()) {
    bool on_screen = false;
    for (const ScreenRect& d : c.displays) on_screen = on_screen || d.holds(placed);
    EXPECT_TRUE(on_screen);
  }
}

// GoogleTest requires these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, WindowPlacement, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toydeck::platform
