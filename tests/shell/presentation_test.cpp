// SPDX-License-Identifier: MIT
// The slider scale, the animation freeze, the sound button and the connectivity indicator.
#include "shell/presentation.h"
#include "engine/animation_player.h"
#include "engine/slider.h"
#include "engine/sound_source.h"
#include "tests/shell/shell_fixture.h"

namespace toydeck::shell {
namespace {

// Drives four small components through simulated frames and checks what they leave on objects or
// in the trace. A test fills a scene through the builder, installs it, then alternates `press` and
// `run_until`; a press only posts its operation, so the effect appears in the next frame run.
// References are set by `b.bind`, and the tests that leave it out cover the unset case. Repeated
// trace entries or errors show what a component does on each frame.
class ScaleFollowsSlider : public ShellTest, public ::testing::WithParamInterface<float> {};

TEST_P(ScaleFollowsSlider, EveryFrameAndOverAnyOtherChange) {
  const float v = GetParam();
  SceneBuilder b(runtime);
  auto& slider = b.add<Slider>("ScaleSlider");
  // Set before the value, so the largest parameter, 2.5, is below the maximum when `set_value`
  // runs.
  slider.max = 3;
  slider.set_value(v);
  auto& bar = b.add<ScaleSliderBar>("Panel");
  b.bind(bar);
  b.install();
  run_until(0);
  SceneObject& panel = bar.object();
  EXPECT_EQ(panel.local_scale(), (Vec3{v, v, 0}));
  // The slider does not move between the two frames, so a component that wrote only on a change
  // would leave 5 here.
  panel.set_local_scale({5, 5, 5});  // an animation or another component
  run_until(1);
  EXPECT_EQ(panel.local_scale(), (Vec3{v, v, 0}));
}

INSTANTIATE_TEST_SUITE_P(Shell, ScaleFollowsSlider, ::testing::Values(0.0f, 1.0f, 2.5f));

TEST_F(ShellTest, UnsetSliderKeepsTheScale) {
  SceneBuilder b(runtime);
  auto& bar = b.add<ScaleSliderBar>("Panel");
  // No `b.bind` here, so the slider reference stays unset; frames 0, 1 and 2 each report it and
  // leave the scale alone.
  bar.object().set_local_scale({2, 2, 2});
  b.install();
  run_until(2);
  EXPECT_EQ(bar.object().local_scale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(error_details().size(), 3u);  // one a frame
}

class Freeze : public ShellTest {
 protected:
  Freeze() {
    SceneBuilder b(runtime);
    player = &b.add<AnimationPlayer>("Toy");
    // Long enough that the three seconds these tests run at most never reach the end of the
    // animation.
    player->animation.length = 100;
    freezer = &b.add<StopAnim>("Toy");
    b.install();
  }
  AnimationPlayer* player;
  StopAnim* freezer;
};

TEST_F(Freeze, StopTwiceHoldsThePositionAndPlayResumesFromIt) {
  player->set_speed(0.5f);  // scene content may play it at another speed
  run_until(60);
  press(*freezer, "StopAnimation");
  // Both presses are posted before frame 61 and run in it, so the second stop meets a player
  // already stopped.
  press(*freezer, "StopAnimation");
  run_until(61);
  const double held = player->position();
  run_until(120);
  EXPECT_EQ(player->position(), held);
  press(*freezer, "PlayAnimation");
  run_until(180);
  EXPECT_EQ(player->speed(), 1.0f);
  // The press lands in frame 121, and frames 121 to 180 are 60 frames, one second. Resuming at the
  // earlier 0.5 would add only 0.5.
  EXPECT_NEAR(player->position(), held + 1.0, 1e-9);  // a second on from where it stood
  EXPECT_TRUE(error_details().empty());
}

TEST_F(Freeze, BeforeTheFirstFrameThePlayerIsNotYetFound) {
  // Run directly, because `press` would wait for a frame and this case needs none to have run.
  runtime.run(
      {Action::Kind::Call, nullptr, freezer, freezer->type().operation("StopAnimation"), ""});
  EXPECT_EQ(player->speed(), 1.0f);
  EXPECT_EQ(error_details(),
            (std::vector<std::string>{"StopAnim.animator is empty (in StopAnim.StopAnimation)"}));
}

TEST_F(ShellTest, FreezeWithoutAPlayerChangesNothing) {
  SceneBuilder b(runtime);
  auto& freezer = b.add<StopAnim>("Toy");
  b.install();
  run_until(0);
  press(freezer, "StopAnimation");
  run_until(1);
  EXPECT_EQ(error_details().size(), 1u);
}

TEST_F(ShellTest, SounderPlaysItsSoundEachTimeAndNothingByItself) {
  SceneBuilder b(runtime);
  b.sound("run");
  auto& button = b.add<SoundAwake>("Button");
  b.bind(button);
  b.install();
  run_until(10);
  EXPECT_TRUE(trace.of("play").empty());
  press(button, "Sounder");
  run_until(11);
  press(button, "Sounder");
  run_until(12);
  ASSERT_EQ(trace.of("play").size(), 2u);
  EXPECT_EQ(trace.of("play")[1]->frame, 12);
}

class Indicator : public ShellTest {
 protected:
  // Per frame, the indicator's flag write and line, in the order they happened.
  std::vector<std::string> frame_story(std::int64_t frame) const {
    std::vector<std::string> out;
    // Walks all events instead of `trace.of`, since the order between flag writes and log lines is
    // what matters.
    for (const TraceEvent& e : trace.events) {
      if (e.frame != frame) continue;
      if (e.ev == "set_active") out.push_back(e.data["value"].get<bool>() ? "show" : "hide");
      if (e.ev == "log") out.push_back(e.data["text"].get<std::string>());
    }
    return out;
  }
};

TEST_F(Indicator, NetworkLostAndBackEveryFrameFlagThenLine) {
  SceneBuilder b(runtime);
  b.object("Check", false);
  auto& indicator = b.add<Checkinternet>("Indicator");
  b.bind(indicator);
  b.install();
  using Story = std::vector<std::string>;
  const Story online{"hide", "internet connection!"};
  const Story offline{"show", "Error. Check internet connection!"};
  const struct {
    Reachability network;
    const Story& story;
  } kPhases[] = {{Reachability::LocalAreaNetwork, online},
                 {Reachability::NotReachable, offline},
                 {Reachability::CarrierData, online}};
  for (const auto& phase : kPhases) {
    network.set(phase.network);
    // `next_frame` has not run yet, so the phases cover frames 0-2, 3-5 and 6-8.
    const std::int64_t first = next_frame;
    run_until(first + 2);
    for (std::int64_t f = first; f <= first + 2; ++f)
      EXPECT_EQ(frame_story(f), phase.story) << to_string(phase.network) << " frame " << f;
  }
}

TEST_F(Indicator, UnsetCheckWritesNoLine) {
  SceneBuilder b(runtime);
  b.add<Checkinternet>("Indicator");
  b.install();
  network.set(Reachability::NotReachable);
  run_until(2);
  // The flag write comes first and fails on the unset reference, so the line after it is not
  // reached.
  EXPECT_TRUE(trace.of("log").empty());
  EXPECT_EQ(error_details().size(), 3u);
}

}  // namespace
}  // namespace toydeck::shell
