// SPDX-License-Identifier: MIT
// The combination displays: `TrelkMaximum` shows Trelk and its sword once the parts are shown,
// `Superfromcontroller` switches to the super form once the three companions are shown.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "belt/superfromcontroller.h"
#include "belt/trelk_maximum.h"
#include "engine/object.h"
#include "tests/belt/belt_test.h"

namespace toydeck::belt {
namespace {

using Lines = std::vector<std::string>;

// A scene line (see BeltTest::build_display), one object left out, and what one call does.
struct DisplayCase {
  // A leading - starts an object hidden, and A/B puts B under A. In "-Off Off/C", C's own flag is
  // on but C is not shown, because its parent is off.
  std::string_view objects;
  // The object left out of the scene, so that the reference to it is empty; an empty string leaves
  // out nothing.
  std::string_view without;
  // The expected set calls in order, such as "on Trelk". A call that sets the state an object
  // already has is listed too.
  Lines changes;
  std::string_view empty_field;  // the reference the call stops at, or none
};

// Fixture for the tests that call one component several times and so take no DisplayCase.
class Display : public BeltTest {};

class Trelk : public BeltTest, public ::testing::WithParamInterface<DisplayCase> {};

// C, H, L and J shown turn Trelk on; P shown as well turns Sword on. An empty reference ends the
// call, so the changes are those made before it, and errors() holds one line naming the field.
TEST_P(Trelk, ShowsTrelkWithFourPartsAndTheSwordWithFive) {
  const DisplayCase& c = GetParam();
  call(build_display<TrelkMaximum>(c.objects, c.without), "Trelkmaximum");
  EXPECT_EQ(changes(), c.changes);
  EXPECT_EQ(errors(), c.empty_field.empty() ? Lines{}
                                            : Lines{"TrelkMaximum." + std::string(c.empty_field) +
                                                    " is empty (in TrelkMaximum.Trelkmaximum)"});
}

// With -P the first test still passes, so Trelk comes on alone; with -C, -H, -L or -J nothing
// does. Leaving P out gives "on Trelk" and then the error, which shows that Trelk is set before P
// is read. With -J and no P there is no error, as neither test gets as far as P.
INSTANTIATE_TEST_SUITE_P(
    Combination, Trelk,
    ::testing::Values(
        DisplayCase{"C H L J P -Trelk -Sword", "", {"on Trelk", "on Sword"}, ""},
        DisplayCase{"C H L J -P -Trelk -Sword", "", {"on Trelk"}, ""},
        DisplayCase{"C H L J P Trelk Sword", "", {"on Trelk", "on Sword"}, ""},  // set again
        DisplayCase{"-C H L J P -Trelk -Sword", "", {}, ""},
        DisplayCase{"C -H L J P -Trelk -Sword", "", {}, ""},
        DisplayCase{"C H -L J P -Trelk -Sword", "", {}, ""},
        DisplayCase{"C H L -J P -Trelk -Sword", "", {}, ""},
        // Shown means active in the hierarchy.
        DisplayCase{"-Off Off/C H L J P -Trelk -Sword", "", {}, ""},
        // The second test reads the parts again: P shows once Trelk does.
        DisplayCase{"C H L J -Trelk Trelk/P -Sword", "", {"on Trelk", "on Sword"}, ""},
        // Empty references matter only once the test reaches them.
        DisplayCase{"C H L J P -Trelk -Sword", "Trelk", {}, "Trelk"},
        DisplayCase{"C H L J P -Trelk -Sword", "P", {"on Trelk"}, "P"},
        DisplayCase{"C H L J P -Trelk -Sword", "Sword", {"on Trelk"}, "Sword"},
        DisplayCase{"-C H L J P -Trelk -Sword", "Trelk", {}, ""},
        DisplayCase{"C H L -J P -Trelk -Sword", "P", {}, ""}));

TEST_F(Display, TrelkStaysShownWhenThePartsGo) {
  TrelkMaximum& trelk = build_display<TrelkMaximum>("C H L J P -Trelk -Sword");
  call(trelk, "Trelkmaximum");
  named("C").set_active(false);
  call(trelk, "Trelkmaximum");
  // The list covers the last call alone, so the first call's two entries are gone. The second call
  // must set nothing, neither off nor on again.
  EXPECT_TRUE(changes().empty());
  EXPECT_TRUE(named("Trelk").active_self());
  EXPECT_TRUE(named("Sword").active_self());
}

// The eyes, lights and single weapon shown, the combined weapon and red eyes not.
constexpr std::string_view kSuperTargets =
    " VorraEyes SilloEyes MulloxEyes VorraLED SilloLED MulloxLED SoloWeapon -AllWeapon -Redeyes";

// The order matters as well as the content: the cases with an empty reference below expect a
// leading slice of this list.
const Lines kSuperForm{"off VorraEyes",  "off SilloEyes", "off MulloxEyes",
                       "off VorraLED",   "off SilloLED",  "off MulloxLED",
                       "off SoloWeapon", "on AllWeapon",  "on Redeyes"};

class SuperForm : public BeltTest, public ::testing::WithParamInterface<DisplayCase> {
 protected:
  // The targets string starts with a space, so it can follow the companions directly in one scene
  // line.
  Superfromcontroller& build(const DisplayCase& c) {
    return build_display<Superfromcontroller>(std::string(c.objects) + std::string(kSuperTargets),
                                              c.without);
  }
};

TEST_P(SuperForm, SwitchesOnceAllThreeCompanionsAreShown) {
  const DisplayCase& c = GetParam();
  call(build(c), "SuperFromShow");
  EXPECT_EQ(changes(), c.changes);
  EXPECT_EQ(errors(), c.empty_field.empty()
                          ? Lines{}
                          : Lines{"Superfromcontroller." + std::string(c.empty_field) +
                                  " is empty (in Superfromcontroller.SuperFromShow)"});
}

// Leaving out SoloWeapon keeps the six changes before it, and leaving out Redeyes keeps eight of
// the nine. Sillo left out goes unreported when Vorra is hidden, because the test ends at Vorra.
INSTANTIATE_TEST_SUITE_P(
    Combination, SuperForm,
    ::testing::Values(DisplayCase{"Vorra Sillo Mullox", "", kSuperForm, ""},
                      DisplayCase{"-Vorra Sillo Mullox", "", {}, ""},
                      DisplayCase{"Vorra -Sillo Mullox", "", {}, ""},
                      DisplayCase{"Vorra Sillo -Mullox", "", {}, ""},
                      DisplayCase{"-Off Off/Vorra Sillo Mullox", "", {}, ""},
                      DisplayCase{"Vorra Sillo Mullox", "SoloWeapon",
                                  Lines(kSuperForm.begin(), kSuperForm.begin() + 6), "SoloWeapon"},
                      DisplayCase{"Vorra Sillo Mullox", "Redeyes",
                                  Lines(kSuperForm.begin(), kSuperForm.end() - 1), "Redeyes"},
                      DisplayCase{"Vorra Sillo Mullox", "Vorra", {}, "Vorra"},
                      DisplayCase{"-Vorra Sillo Mullox", "Sillo", {}, ""}));

TEST_F(Display, SuperFormIsNeverUndone) {
  Superfromcontroller& super =
      build_display<Superfromcontroller>("Vorra Sillo Mullox" + std::string(kSuperTargets));
  call(super, "SuperFromShow");
  // Reads the own flags of the companions and the targets alike, in scene order.
  const auto flags = [&] {
    std::vector<bool> out;
    for (const SceneObject* o : named("Display").children()) out.push_back(o->active_self());
    return out;
  };
  const std::vector<bool> shown = flags();
  call(super, "SuperFromShow");
  // Compares flags and not changes(), since setting a target to the state it already has would
  // still be listed there.
  EXPECT_EQ(flags(), shown);

  named("Sillo").set_active(false);
  call(super, "SuperFromShow");
  EXPECT_TRUE(changes().empty());
  // Sillo is itself among the flags, so it must be on again before they can match the earlier
  // snapshot.
  named("Sillo").set_active(true);
  EXPECT_EQ(flags(), shown);
}

}  // namespace
}  // namespace toydeck::belt
