// SPDX-License-Identifier: MIT
// What a point lands on: the topmost button or slider, the value along a slider's track, the
// close control of a full-screen advert.
#include "ui/hit_test.h"

#include <gtest/gtest.h>

#include "tests/ui/scene_fixture.h"

namespace toydeck::platform {
namespace {

// Builds small scenes of overlapping controls, lays them out and asks the hit functions what lies
// under a point. button_under lays the scene out again for each query, so a test can change
// objects between two points. The slider tests lay out once and hold pointers into `layout`, which
// must not be laid out again while they are used. The advert test needs no scene, as it works on
// AdView values alone.
struct HitTest : ::testing::Test {
  SceneFixture f;
  Layout layout;

  const SceneObject* button_under(Vec2 p) {
    lay_out(f.scene().root(), layout);
    const LaidOutObject* hit = button_at(layout, p);
    return hit ? hit->object : nullptr;
  }
};

TEST_F(HitTest, TopmostButtonWinsAndNonButtonsDoNotBlock) {
  SceneObject& under = f.button("Under", box(0, 0, 200, 200));
  SceneObject& over = f.button("Over", box(100, 100, 200, 200));
  f.filled("Under/Label", box(0, 0, 200, 200), {0, 0, 0, 255});  // drawn over both, no button
  EXPECT_EQ(button_under({150, 150}), &over) << "the later of two overlapping buttons";
  EXPECT_EQ(button_under({50, 50}), &under) << "its label does not stop the pointer";
  // This point is in Over alone, which runs from 100 to 300 both ways; Under ends at 200.
  EXPECT_EQ(button_under({250, 250}), &over);
  EXPECT_EQ(button_under({300, 300}), nullptr) << "the right and bottom edges are outside";
  EXPECT_EQ(button_under({500, 500}), nullptr);
}

TEST_F(HitTest, HiddenButtonsAreNotHit) {
  SceneObject& under = f.button("Under", box(0, 0, 200, 200));
  SceneObject& over = f.button("Over", box(0, 0, 200, 200));
  SceneObject& nested = f.button("Panel/Nested", box(0, 0, 200, 200));
  // Nested itself stays on: its parent going off is enough to take it out of reach. With Over off
  // as well, Under is what remains.
  f.object("Panel").set_active(false);
  over.set_active(false);
  EXPECT_EQ(button_under({50, 50}), &under);
  f.object("Panel").set_active(true);
  EXPECT_EQ(button_under({50, 50}), &nested);
  f.object("Panel").set_local_scale({0, 0, 0});
  EXPECT_EQ(button_under({50, 50}), &under) << "scaled to nothing";
}

TEST_F(HitTest, SliderValueFollowsTheTrackAndClampsAtItsEnds) {
  // 500 x 100: the knob's radius is 50, so the track runs from x 150 to 550.
  f.slider("Across", box(100, 100, 500, 100), 0, 10, 0);
  // 100 x 500: min at the bottom (y 550), max at the top (y 150).
  f.slider("Upright", box(700, 100, 100, 500), 1, 3, 1);
  lay_out(f.scene().root(), layout);
  // x 120 is left of where the track starts but inside the slider's box, so it still hits.
  const LaidOutObject* across = slider_at(layout, {120, 150});
  const LaidOutObject* upright = slider_at(layout, {750, 300});
  ASSERT_TRUE(across && upright);
  EXPECT_EQ(across->object->name(), "Across");
  EXPECT_EQ(upright->object->name(), "Upright");
  // x 650 falls in the gap between Across, which ends at 600, and Upright, which starts at 700.
  EXPECT_EQ(slider_at(layout, {650, 150}), nullptr);

  // Across at x 350 is halfway along its 400 units of track, so 5 of 10. Upright at y 350 is 200
  // of 400 up from the bottom, so 1 + 0.5 * 2 = 2. Points off the slider count too, as when a drag
  // strays: only the coordinate along the track matters, and it is clamped.
  const struct {
    const LaidOutObject* slider;
    Vec2 point;
    float value;
  } cases[] = {
      {across, {150, 150}, 0},  {across, {350, 130}, 5},  {across, {550, 150}, 10},
      {across, {0, 150}, 0},    {across, {900, 0}, 10},   {upright, {750, 550}, 1},
      {upright, {750, 350}, 2}, {upright, {760, 150}, 3}, {upright, {750, 1900}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slider->object->name() + " at " + std::to_string(c.point.x) + "," +
                 std::to_string(c.point.y));
    EXPECT_NEAR(slider_value_at(*c.slider, c.point), c.value, 1e-4);
  }
}

TEST_F(HitTest, ControlAtTakesTheTopmostOfButtonsAndSliders) {
  f.slider("Slider", box(0, 0, 400, 100), 0, 1, 0);
  SceneObject& button = f.button("Button", box(300, 0, 200, 100));
  lay_out(f.scene().root(), layout);
  // Slider and Button share x 300 to 400; Button was added later, so it is on top there.
  EXPECT_EQ(control_at(layout, {350, 50})->object, &button);
  EXPECT_EQ(control_at(layout, {100, 50})->object->name(), "Slider");
}

TEST(CloseControl, OnlyTheFullScreenAdvertsCloseRectCloses) {
  AdView full{AdKind::FullScreen, 1, kFullScreenRect, kCloseRect, {}};
  // The same rects as the advert above, so a miss on the banner cannot come from where the point
  // is.
  AdView banner{AdKind::Banner, 2, kFullScreenRect, kCloseRect, {}};
  const Vec2 inside{kCloseRect.x + 10.0f, kCloseRect.y + 10.0f};
  EXPECT_TRUE(hits_close_control(full, inside));
  EXPECT_FALSE(hits_close_control(full, {540, 960}));
  EXPECT_FALSE(hits_close_control(banner, inside));
  // The banner comes first, so the search has to pass over it to reach handle 1.
  const std::vector<AdView> shown{banner, full};
  ASSERT_NE(full_screen_advert(shown), nullptr);
  EXPECT_EQ(full_screen_advert(shown)->handle, 1);
  EXPECT_EQ(full_screen_advert({banner}), nullptr);
}

}  // namespace
}  // namespace toydeck::platform
