// SPDX-License-Identifier: MIT
// A pointer's presses, drags and releases turned into the runtime's input.
#include "ui/pointer_input.h"

#include <gtest/gtest.h>

#include "tests/ui/scene_fixture.h"

namespace toydeck::platform {
namespace {

// Drives a PointerInput with presses, moves and releases at layout coordinates and checks what
// reaches the runtime. Each event gets a screen laid out afresh from the runtime's current scene,
// along with any adverts the test has put up. Input is posted and takes effect in the next frame,
// so a test must run frame() or clicked() before it looks at a result. A click shows as the target
// going inactive, and it stays so until the test switches it back on.
struct PointerInputTest : ::testing::Test {
  SceneFixture f;
  SceneObject& target = f.object("Target");  // the button hides it
  SceneObject& button = f.button("Button", box(100, 100, 200, 100));
  Slider& slider = f.slider("Slider", box(100, 500, 500, 100), 0, 10, 0);  // track x 150..550
  Layout layout;
  std::optional<AdView> full_screen;
  // Names `closes` before its declaration, which is fine: the lambda holds only `this` and runs
  // once the fixture is complete.
  std::function<bool()> close = [this] {
    ++closes;
    return true;
  };
  int closes = 0;
  std::int64_t frames = 0;
  PointerInput pointer;

  void SetUp() override {
    button.edit_ui().on_click.push_back(hide(target));
    f.install();
  }
  std::vector<AdView> banners;
  PointerScreen screen() {
    // Asks the runtime for its scene, not the fixture's builder, so events follow a scene change
    // in the middle of a test.
    lay_out(f.runtime.scene()->root(), layout);
    return {f.runtime, layout, full_screen ? &*full_screen : nullptr, &close, &banners};
  }
  void down(Vec2 p, PointerId id = kMousePointer) { pointer.down(screen(), id, p); }
  void move(Vec2 p, PointerId id = kMousePointer) { pointer.move(screen(), id, p); }
  void up(Vec2 p, PointerId id = kMousePointer) { pointer.up(screen(), id, p); }
  void frame() { f.runtime.frame(frame_time(frames++, 60)); }
  // Runs a frame first, so a posted click has its effect before the flag is read.
  bool clicked() {
    frame();
    return !target.active_self();
  }
};

TEST_F(PointerInputTest, PressAndReleaseOnAButtonClicksItOnce) {
  down({150, 150});
  EXPECT_EQ(pointer.pressed(f.runtime.scene()), &button);
  EXPECT_FALSE(clicked()) << "a press alone clicks nothing";
  up({160, 150});
  EXPECT_EQ(pointer.pressed(f.runtime.scene()), nullptr);
  EXPECT_TRUE(clicked());
  // Shown again, so that a second click would be noticed.
  target.set_active(true);
  up({160, 150});
  EXPECT_FALSE(clicked()) << "a second release without a press";
}

TEST_F(PointerInputTest, LeavingTheButtonDropsThePressedLookAndReleasingOffItDoesNotClick) {
  down({150, 150});
  // The button spans x 100 to 300 and the slider starts at y 500, so this point is over neither.
  move({400, 150});
  EXPECT_EQ(pointer.pressed(f.runtime.scene()), nullptr);
  move({150, 150});
  EXPECT_EQ(pointer.pressed(f.runtime.scene()), &button) << "back on it";
  move({400, 150});
  up({400, 150});
  EXPECT_FALSE(clicked());

  down({400, 150});  // pressed beside it, let go on it
  up({150, 150});
  EXPECT_FALSE(clicked());
}

TEST_F(PointerInputTest, DraggingASliderPostsItsValueUntilReleased) {
  // Halfway along the track: (350 - 150) / 400 of the range 0 to 10 is 5.
  down({350, 550});
  EXPECT_FLOAT_EQ(slider.value(), 0) << "posted, not set: the next frame sets it";
  frame();
  EXPECT_FLOAT_EQ(slider.value(), 5);
  move({550, 0});  // far off the slider: it still follows, clamped
  frame();
  EXPECT_FLOAT_EQ(slider.value(), 10);
  up({550, 0});
  // Would bring the value to 0 if the slider were still held.
  move({150, 550});
  frame();
  EXPECT_FLOAT_EQ(slider.value(), 10) << "let go";
}

TEST_F(PointerInputTest, OnePointerAtATime) {
  down({350, 550}, 7);
  down({150, 150}, 8);  // a second finger on the button
  up({150, 150}, 8);
  EXPECT_FALSE(clicked());
  // Would set 10 if the slider followed this finger.
  move({550, 550}, 8);
  frame();
  EXPECT_FLOAT_EQ(slider.value(), 5) << "the slider follows its own finger only";
  up({350, 550}, 7);
  down({150, 150}, 8);
  up({150, 150}, 8);
  EXPECT_TRUE(clicked()) << "free again once the first is let go";
}

TEST_F(PointerInputTest, AFullScreenAdvertTakesEveryPressAndClosesOnItsCloseControl) {
  full_screen = AdView{AdKind::FullScreen, 1, kFullScreenRect, kCloseRect, {}};
  const Vec2 on_close{kCloseRect.x + 60.0f, kCloseRect.y + 60.0f};
  down({150, 150});
  up({150, 150});
  EXPECT_FALSE(clicked()) << "the button under the advert";
  down(on_close);
  // The middle of the screen: on the advert but off its close control.
  up({540, 960});
  frame();
  EXPECT_EQ(closes, 0) << "let go off the close control";
  down(on_close);
  up(on_close);
  EXPECT_EQ(closes, 0) << "the close acts in the next frame, as every input does";
  frame();
  EXPECT_EQ(closes, 1);
}

TEST_F(PointerInputTest, AHouseAdvertOpensTheSceneItPromotes) {
  f.runtime.add_scene("Belt", [](Scene&) {});
  const Creative promotes_belt{"Belt", "Play the belt", ""};
  const AdRect corner = banner_rect(AdSize{}, AdPosition::BottomRight);
  // The empty creative promotes no scene, so pressing this banner must change nothing.
  banners = {AdView{AdKind::Banner, 2, corner, std::nullopt, {}}};
  const Vec2 on_banner{float(corner.x + 10), float(corner.y + 10)};
  down(on_banner);
  up(on_banner);
  frame();
  EXPECT_EQ(f.runtime.scene()->name(), "Test") << "a banner that promotes nothing is no control";

  banners[0].creative = promotes_belt;
  down(on_banner);
  up({10, 10});
  frame();
  EXPECT_EQ(f.runtime.scene()->name(), "Test") << "let go off the banner";
  down(on_banner);
  up(on_banner);
  frame();
  EXPECT_EQ(f.runtime.scene()->name(), "Belt");
  EXPECT_EQ(closes, 0);

  full_screen = AdView{AdKind::FullScreen, 3, kFullScreenRect, kCloseRect, promotes_belt};
  f.runtime.load_scene("Belt");
  frame();
  // The scene is already Belt, so its name could not show that it was loaded again; a different
  // root object does.
  const SceneObject* before = &f.runtime.scene()->root();
  down({540, 960});
  up({540, 960});
  frame();
  EXPECT_EQ(closes, 1) << "the full-screen advert closes first";
  EXPECT_NE(&f.runtime.scene()->root(), before) << "and the scene is entered anew";
}

TEST_F(PointerInputTest, WhatCameOverAHeldButtonEndsTheHold) {
  down({150, 150});
  full_screen = AdView{AdKind::FullScreen, 1, kFullScreenRect, kCloseRect, {}};
  up({150, 150});
  // Gone before the frame runs, so what is tested is that the release under the advert posted no
  // click.
  full_screen.reset();
  EXPECT_FALSE(clicked()) << "an advert came up while it was held";

  down({150, 150});
  SceneBuilder next(f.runtime, "Next");  // the same button, in a new scene
  SceneObject& next_target = next.object("Target");
  SceneObject& next_button = next.object("Button");
  next_button.edit_ui() = button.ui;
  // The copied action still points at the old scene's target. Without this, a wrong click would
  // hide that one and the last check would pass regardless.
  next_button.edit_ui().on_click[0].target = &next_target;
  next.install();
  EXPECT_EQ(pointer.pressed(f.runtime.scene()), nullptr);
  // Lands on the new button, which has the old one's rect, so only the change of scene can stop
  // the click.
  up({150, 150});
  frame();
  EXPECT_TRUE(next_target.active_self()) << "pressed in the scene before";
}

}  // namespace
}  // namespace toydeck::platform
