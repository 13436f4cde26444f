// SPDX-License-Identifier: MIT
// Which pointer presses press a button, and the `click` each leaves in the trace: a press runs a
// button's actions only when it is let go over the button it pressed, and only while the button
// and its parents are on when the runtime takes it; a dropped press is traced with why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/trace.h"
#include "tests/ui/scene_fixture.h"
#include "ui/pointer_input.h"

namespace toydeck::platform {
namespace {

// When the object is hidden: after the frame the pointer acts on was drawn (so the button is still
// on the screen the person sees), or by an input the runtime takes before the press.
enum class Hidden { Never, AfterTheFrameWasDrawn, BeforeThePressIsTaken };

struct PressCase {
  const char* name;
  const char* hide;  // the object hidden, or empty
  Hidden when;
  Vec2 press, release;
  std::vector<std::string> clicks;  // the click events: "OBJ", or "OBJ ignored:WHY"
  bool a_ran, b_ran;                // whether A's and B's actions ran
};
void PrintTo(const PressCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr Vec2 kOnA{150, 150}, kOnB{450, 150}, kOnC{750, 150}, kOffAll{150, 900};

const PressCase kCases[] = {
    {"LetGoOnIt", "", Hidden::Never, kOnA, kOnA, {"Panel/A"}, true, false},
    {"LetGoOnAnotherButton", "", Hidden::Never, kOnA, kOnB, {}, false, false},
    {"PressedBesideLetGoOnIt", "", Hidden::Never, kOffAll, kOnA, {}, false, false},
    {"HiddenItself",
     "Panel/A",
     Hidden::AfterTheFrameWasDrawn,
     kOnA,
     kOnA,
     {"Panel/A ignored:hidden"},
     false,
     false},
    {"HiddenParent",
     "Panel",
     Hidden::AfterTheFrameWasDrawn,
     kOnA,
     kOnA,
     {"Panel/A ignored:hidden"},
     false,
     false},
    {"HiddenAfterThePress",
     "Panel/A",
     Hidden::BeforeThePressIsTaken,
     kOnA,
     kOnA,
     {"Panel/A ignored:hidden"},
     false,
     false},
    {"NoActions", "", Hidden::Never, kOnC, kOnC, {"Panel/C ignored:disabled"}, false, false},
};

class ButtonPress : public ::testing::TestWithParam<PressCase> {
 protected:
  SceneFixture f;
  SceneObject& ran_a = f.object("RanA");  // A's action hides it
  SceneObject& ran_b = f.object("RanB");
  SceneObject& panel = f.rect("Panel", box(0, 0, 1080, 400));
  SceneObject& a = f.button("Panel/A", box(100, 100, 200, 100));
  SceneObject& b = f.button("Panel/B", box(400, 100, 200, 100));  // beside A, not over it
  SceneObject& c = f.button("Panel/C", box(700, 100, 200, 100));  // `button: []`
  TraceRecorder trace;
  Layout drawn;  // the frame on screen, as the pointer sees it
  PointerInput pointer;

  void SetUp() override {
    a.edit_ui().on_click.push_back(hide(ran_a));
    b.edit_ui().on_click.push_back(hide(ran_b));
    f.install();
    f.runtime.add_trace_sink(trace);
    f.runtime.frame(frame_time(0, 60));
    lay_out(f.runtime.scene()->root(), drawn);
  }
  PointerScreen screen() { return {f.runtime, drawn}; }

  std::vector<std::string> clicks() const {
    std::vector<std::string> out;
    for (const TraceEvent* e : trace.of("click")) {
      std::string line = e->data.at("obj").get<std::string>();
      if (e->data.contains("ignored")) line += " ignored:" + e->data["ignored"].get<std::string>();
      out.push_back(line);
    }
    return out;
  }
};

TEST_P(ButtonPress, ClicksOnlyAButtonPressedAndLetGoOnWhileItIsOn) {
  const PressCase& p = GetParam();
  SceneObject* hidden = p.hide[0] ? f.runtime.scene()->find(p.hide) : nullptr;
  if (p.when == Hidden::AfterTheFrameWasDrawn) hidden->set_active(false);
  pointer.down(screen(), kMousePointer, p.press);
  if (p.when == Hidden::BeforeThePressIsTaken)
    f.runtime.post([hidden] { hidden->set_active(false); });
  pointer.up(screen(), kMousePointer, p.release);
  f.runtime.frame(frame_time(1, 60));

  EXPECT_EQ(clicks(), p.clicks);
  EXPECT_EQ(!ran_a.active_self(), p.a_ran);
  EXPECT_EQ(!ran_b.active_self(), p.b_ran);
}

INSTANTIATE_TEST_SUITE_P(Presses, ButtonPress, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toydeck::platform
