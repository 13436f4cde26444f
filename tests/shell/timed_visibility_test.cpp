// SPDX-License-Identifier: MIT
// Showing and hiding objects after fixed delays, at once, and by the two advert panels.
#include "tests/shell/shell_fixture.h"

namespace toydeck::shell {
namespace {

// Presses operations that show or hide an object and compares the frames of the resulting flag
// writes with a table. Each row names a component type, its presses and the writes expected; the
// parameterised test creates the component from the registry and plays the presses in order. The
// advert panels need no press: their hides start by themselves when the scene is loaded, so those
// tests go through the scene list instead of the builder.
struct Press {
  std::int64_t frame;
  const char* op;
};

struct TimedCase {
  const char* name;
  const char* type;
  bool starts_active;
  // In ascending frame order, because frames already run cannot be run again; an earlier frame
  // listed later would be pressed too late.
  std::vector<Press> presses;
  // Never empty: the test takes the object's final state from the last entry.
  std::vector<std::pair<std::int64_t, bool>> writes;  // (frame, value) of every flag write
};
void PrintTo(const TimedCase& c, std::ostream* os) {
  *os << c.name;
}

// At 60 fps a delay of s seconds started in frame 0 ends in frame 60·s.
const TimedCase kTimedCases[] = {
    {"ShowAfterAQuarter", "CreateObj", false, {{0, "Cre_obj_025"}}, {{15, true}}},
    {"ShowAfterAHalf", "CreateObj", false, {{0, "Cre_obj_05"}}, {{30, true}}},
    {"ShowAfterSixAndAHalf", "CreateObj", false, {{0, "Cre_obj_605S"}}, {{390, true}}},
    {"ShowAfterFifteen", "CreateObj", false, {{0, "Cre_obj_15S"}}, {{900, true}}},
    {"SevenThenTwoBothRun",
     "CreateObj",
     false,
     {{0, "Cre_obj_7S"}, {0, "Cre_obj_2S"}},
     {{120, true}, {420, true}}},
    {"FangTwiceASecondApart",
     "Createfang",
     false,
     {{0, "Cre_fang"}, {60, "Cre_fang"}},
     {{120, true}, {180, true}}},
    {"HideAfterAQuarter", "DestroyObj", true, {{0, "Des_obj_025S"}}, {{15, false}}},
    {"HideAfterAHalf", "DestroyObj", true, {{0, "Des_obj_05S"}}, {{30, false}}},
    {"HideAfterEight", "DestroyObj", true, {{0, "Des_obj_8_S"}}, {{480, false}}},
    {"HideAfterTen", "DestroyObj", true, {{0, "Des_obj_10_S"}}, {{600, false}}},
    {"HideAfterEighteen", "DestroyObj", true, {{0, "Des_obj_18_S"}}, {{1080, false}}},
    {"ActivateMeDoesNotCancelAHide",
     "DestroyObj",
     true,
     {{0, "Des_obj_4_S"}, {60, "ActivateMe"}},
     {{60, true}, {240, false}}},
    {"HideUIOnAHiddenObject", "HideAndShowUI", false, {{0, "HideUI"}}, {{0, false}}},
    {"ShowUIOnAShownObject", "HideAndShowUI", true, {{0, "ShowUI"}}, {{0, true}}},
};

class TimedVisibility : public ShellTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedVisibility, WritesTheFlagOnTheExpectedFrames) {
  const TimedCase& c = GetParam();
  SceneBuilder b(runtime);
  SceneObject& obj = b.object("Obj", c.starts_active);
  // The type is looked up by name, so one test body serves all the component types in the table.
  Component& component = b.scene().add_component(obj, *types.find(c.type));
  b.install();
  for (const Press& p : c.presses) {
    // Stops one frame short, as a press acts in the next frame. For frame 0 this is
    // `run_until(-1)`, which runs nothing; for a second press in the same frame it also runs
    // nothing, so both land together.
    run_until(p.frame - 1);
    press(component, p.op);
  }
  // Runs past the longest delay, 1080 frames, so that a surplus write after the expected ones
  // would be caught.
  run_until(1200);
  EXPECT_EQ(flag_writes("Obj"), c.writes);
  EXPECT_EQ(obj.active_self(), c.writes.back().second);
  EXPECT_TRUE(error_details().empty());
}

INSTANTIATE_TEST_SUITE_P(Shell, TimedVisibility, ::testing::ValuesIn(kTimedCases),
                         [](const auto& info) { return std::string(info.param.name); });

class AdvertPanels : public ShellTest {
 protected:
  // The panels and the two components that hide them, bound by their conventional names.
  Runtime::SceneBuild shop(bool bind) {
    // `bind` is captured by value because the builder runs later, when the scene is loaded, after
    // `shop` has returned.
    return [this, bind](Scene& s) {
      s.add_object(nullptr, "WaitAds");
      s.add_object(nullptr, "LoadAds");
      SceneObject& shell = s.add_object(nullptr, "Shell");
      for (const char* type : {"DestroyLoadAds", "Destroy_Ads"}) {
        Component& c = s.add_component(shell, *types.find(type));
        if (bind) bind_by_convention(s, c);
      }
    };
  }
};

TEST_F(AdvertPanels, WaitAdsHidesThreeSecondsAfterCreationLoadAdsAfterTheFirstFrame) {
  runtime.add_scene("Shop", shop(true));
  runtime.load_scene("Shop");  // created at the end of frame 0, first frame in frame 1
  run_until(400);
  using Writes = std::vector<std::pair<std::int64_t, bool>>;
  // Three seconds are 180 frames. Counted from creation in frame 0 the hide falls in frame 180;
  // counted from the first frame, 1, it falls in 181.
  EXPECT_EQ(flag_writes("WaitAds"), (Writes{{180, false}}));
  EXPECT_EQ(flag_writes("LoadAds"), (Writes{{181, false}}));
}

TEST_F(AdvertPanels, AnUnsetPanelFailsOnlyWhenTheHideIsReached) {
  runtime.add_scene("Shop", shop(false));
  runtime.load_scene("Shop");
  // Frame 179 is the last before either hide is due, so an unset panel must not have been reported
  // yet.
  run_until(179);
  EXPECT_TRUE(error_details().empty());
  run_until(400);
  // The order follows the deadlines, 180 and then 181, and not the order in which the components
  // were added.
  EXPECT_EQ(error_details(), (std::vector<std::string>{
                                 "Destroy_Ads.WaitAds is empty (in Destroy_Ads.sequence)",
                                 "DestroyLoadAds.LoadAds is empty (in DestroyLoadAds.sequence)"}));
  EXPECT_TRUE(trace.of("set_active").empty());
}

}  // namespace
}  // namespace toydeck::shell
