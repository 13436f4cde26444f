// SPDX-License-Identifier: MIT
// A small scene through the loader into the runtime: what the file says is what the scene holds,
// and its button and animation run as the file says.
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/scene_file/registered_scenes.h"
#include "engine/scene_file/scene_list.h"
#include "engine/slider.h"
#include "engine/sound_source.h"
#include "engine/trace.h"
#include "tests/scene_file/test_types.h"

namespace toydeck::scene_file::testing {
namespace {

// Starts each test from a scene loaded from the test data by way of its scene list, with frame 0
// already run. Tests then find objects by path, click or step the clock at 60 frames per second,
// and compare what the runtime holds with literal values. Warnings and trace events are collected
// from before the scene is requested, so tests can also check what loading and building reported.
class RoundTrip : public ::testing::Test {
 protected:
  RoundTrip() {
    register_test_types(types);
    // Attached before load_scene, since the trace test needs the events from the building of the
    // scene.
    runtime.add_trace_sink(trace);
    std::vector<Problem> problems;
    list = load_scene_list(std::string(SCENE_FILE_TEST_DATA) + "/scenes.yaml", problems);
    EXPECT_TRUE(problems.empty());
    LoadOptions options = test_options();
    options.on_warning = [this](const Problem& p) { warnings.push_back(to_string(p)); };
    register_scenes(runtime, SceneLoader(types, options, list));
    runtime.load_scene("RoundTrip");
    runtime.frame(frame_time(0, 60));
  }

  // Throws on an unknown path, so a misspelt name fails the test with that path instead of
  // dereferencing null.
  SceneObject& object(std::string_view path) {
    SceneObject* o = runtime.scene()->find(path);
    if (!o) throw std::runtime_error("no object " + std::string(path));
    return *o;
  }
  Probe& probe() { return *object("Panel/Probe").component<Probe>(); }
  // Runs every frame after the current one up to and including `frame`; a number already reached
  // runs nothing. After run_until(14), run_until(15) runs exactly one frame.
  void run_until(std::int64_t frame) {
    for (std::int64_t k = runtime.frame_index() + 1; k <= frame; ++k)
      runtime.frame(frame_time(k, 60));
  }

  // Must stay above `runtime`, which is constructed from it: members are initialised in
  // declaration order.
  TypeRegistry types;
  Runtime runtime{types};
  TraceRecorder trace;
  SceneList list;
  std::vector<std::string> warnings;
};

TEST_F(RoundTrip, ObjectsTransformsAndUiAreAsWritten) {
  ASSERT_NE(runtime.scene(), nullptr);
  EXPECT_EQ(runtime.scene()->name(), "RoundTrip");
  SceneObject& panel = object("Panel");
  // x is written 10, but the Timeline's track holds it from the frame the scene is built.
  EXPECT_EQ(panel.local_position, (Vec3{0, -20, 0}));
  EXPECT_EQ(panel.local_scale(), (Vec3{2, 3, 1}));
  EXPECT_FALSE(object("Hidden").active_self());
  EXPECT_TRUE(object("Target").active_self());

  const UiData& ui = panel.ui;
  EXPECT_TRUE(ui.has_rect);
  EXPECT_EQ(ui.rect.anchor_min, (Vec2{0.5f, 0}));
  EXPECT_EQ(ui.rect.anchor_max, (Vec2{1, 1}));
  EXPECT_EQ(ui.rect.offset_min, (Vec2{8, 8}));
  EXPECT_EQ(ui.rect.offset_max, (Vec2{-8, -8}));
  EXPECT_TRUE(ui.has_fill);
  EXPECT_EQ(ui.color, (Color{0x20, 0x30, 0x40, 0x80}));
  EXPECT_EQ(ui.corner_radius, 24);
  EXPECT_EQ(ui.text, "Press me");
  EXPECT_EQ(ui.font_size, 64);
  EXPECT_TRUE(ui.bold);
  EXPECT_EQ(ui.text_color, (Color{255, 255, 255, 255}));
  EXPECT_EQ(ui.image, "pictures/panel.png");
  EXPECT_TRUE(ui.is_button);
  EXPECT_EQ(ui.on_click.size(), 3u);
}

TEST_F(RoundTrip, EngineComponentSettingsAreAsWritten) {
  auto* sound = object("Voice").component<SoundSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->settings.clip, "sounds/beep.wav");
  EXPECT_EQ(sound->settings.volume, 0.5f);
  EXPECT_TRUE(sound->settings.loop);
  auto* slider = object("Level").component<Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->max, 10);
  EXPECT_EQ(slider->value(), 4);
}

TEST_F(RoundTrip, ReferencesAreBoundExplicitlyAndByConvention) {
  Probe& p = probe();
  EXPECT_EQ(p.Target.target(), &object("Target"));                        // convention
  EXPECT_EQ(p.Voice.target(), object("Voice").component<SoundSource>());  // convention
  EXPECT_EQ(p.cards.target(0), &object("T01.01_Card"));                   // convention
  // Index 2 is the key T01.03, which convention would bind to T01.03_Card; the file's own entry
  // wins over that.
  EXPECT_EQ(p.cards.target(2), &object("Panel"));                         // explicit key
  EXPECT_EQ(p.cards.target(3), &object("T01.04_Card"));
  ASSERT_EQ(p.shown.size(), 3u);  // explicit list
  EXPECT_EQ(p.shown.target(0), &object("Hidden"));
  EXPECT_EQ(p.shown.target(1), nullptr);  // ~ leaves the entry empty
  EXPECT_EQ(p.shown.target(2), &object("Panel"));
  // The message is evaluated only on failure, so front() is not reached on an empty vector.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(RoundTrip, ButtonRunsItsActionsInOrderInTheNextFrame) {
  runtime.click(object("Panel"));
  // A click only queues the actions: nothing may run until the next frame, hence the "@1" on both
  // calls below.
  EXPECT_TRUE(probe().calls.empty());
  run_until(1);
  EXPECT_EQ(probe().calls, (std::vector<std::string>{"Ping@1", "Say:hello world@1"}));
  EXPECT_TRUE(object("Hidden").active_self());
}

TEST_F(RoundTrip, AnimationMovesItsTrackAndFiresItsEventAtItsTime) {
  // Frame 14 is at 14/60 = 0.233 s, the last frame before the switch at 0.25 s.
  run_until(14);
  EXPECT_FALSE(object("Blinker").active_self());
  run_until(15);  // 0.25 s at 60 fps
  EXPECT_TRUE(object("Blinker").active_self());
  // Frame 29 is at 0.483 s, still short of 0.49 s; frame 30 is at 0.5 s.
  run_until(29);
  EXPECT_TRUE(probe().calls.empty());
  run_until(30);  // the first frame at or after the event's 0.49 s
  EXPECT_EQ(probe().calls, (std::vector<std::string>{"Say:half@30"}));
  // The track had x at 0 in frame 0 and has brought it to 50 by 0.5 s.
  EXPECT_FLOAT_EQ(object("Panel").local_position.x, 50);
}

TEST_F(RoundTrip, BuildingTracesTheSceneAndNoFlags) {
  EXPECT_EQ(trace.of("scene").size(), 1u);
  // Only events ahead of the "scene" event count as building; flags changed later may be traced.
  for (const TraceEvent& e : trace.events) {
    if (e.ev == "scene") break;
    EXPECT_NE(e.ev, "set_active") << "an object's flag was traced while the scene was built";
  }
}

}  // namespace
}  // namespace toydeck::scene_file::testing
