// SPDX-License-Identifier: MIT
// Closing the deck: `TavrinRaerControl.DriverRaerControl` hides every reader, every control but
// five and every effect button, in that order, and only while `OpenDeck` is not shown.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "belt/main_roster.h"
#include "engine/object.h"
#include "tests/belt/belt_scene_test.h"

namespace toydeck::belt {
namespace {

using Lines = std::vector<std::string>;

const std::set<std::string_view> kKeptControls{"T06.17", "T07.11", "T07.12", "T07.13", "T32.03"};

// The 586 deactivations of a full reset, in order.
Lines full_reset() {
  Lines out;
  for (const std::string_view code : row_codes) out.push_back("off " + std::string(code) + "_Raer");
  for (const std::string_view code : row_codes)
    if (!kKeptControls.contains(code)) out.push_back("off " + std::string(code) + "_Control");
  for (const std::string_view code : effect_codes)
    out.push_back("off " + std::string(code) + (code == "T10.12" ? "_EEF" : "_EEF_Button"));
  return out;
}

class ReaderReset : public BeltSceneTest {
 protected:
  // The own flags of every object below Belt, by name.
  std::vector<std::pair<std::string, bool>> flags() {
    std::vector<std::pair<std::string, bool>> out;
    for (const char* folder : {"Readers", "Controls", "Effects", "EffectButtons", "Deck"})
      for (const SceneObject* o : named(folder).children())
        out.emplace_back(o->name(), o->active_self());
    return out;
  }
};

struct DeckCase {
  bool deck, deck_parent;  // own flags of OpenDeck and of its parent
  bool resets;
};

class DeckState : public ReaderReset, public ::testing::WithParamInterface<DeckCase> {};

TEST_P(DeckState, ResetsOnlyWhileTheDeckIsNotShown) {
  build();
  named("OpenDeck").set_active(GetParam().deck);
  named("Deck").set_active(GetParam().deck_parent);
  call(reset(), "DriverRaerControl");
  EXPECT_EQ(changes(), GetParam().resets ? full_reset() : Lines{});
  EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(ReaderReset, DeckState,
                         ::testing::Values(DeckCase{true, true, false},
                                           DeckCase{true, false, true},  // own flag is not enough
                                           DeckCase{false, true, true}));

TEST_F(ReaderReset, KeepsFiveControlsAndEveryEffectButTheGrandFinal) {
  build();
  ASSERT_EQ(full_reset().size(), 586u);
  put({"T02.08", "T10.12"});
  call(card(), "Driver");  // shows both effects
  named("OpenDeck").set_active(false);
  call(reset(), "DriverRaerControl");

  for (const std::string_view code : row_codes) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(named(std::string(code) + "_Raer").active_self());
    EXPECT_EQ(named(std::string(code) + "_Control").active_self(), kKeptControls.contains(code));
  }
  for (const SceneObject* button : named("EffectButtons").children())
    EXPECT_FALSE(button->active_self()) << button->name();
  EXPECT_TRUE(named("T02.08_EEF").active_self());
  EXPECT_FALSE(named("T10.12_EEF").active_self());
  EXPECT_FALSE(named("OpenDeck").active_self());
  EXPECT_TRUE(named("T02.08_Card").active_self());  // cards are the scene content's

  const auto after_first = flags();
  call(reset(), "DriverRaerControl");
  EXPECT_EQ(flags(), after_first);
}

// An empty reference stops the reset at its step; what came before stays hidden.
struct EmptyCase {
  std::string_view without;
  bool deck_open;
  std::size_t changes;  // the first this many of the full reset
  std::string_view error;
};

const EmptyCase kEmptyCases[] = {
    {"T05.01_Raer", false, 67,
     "TavrinRaerControl.readers[T05.01] is empty (in TavrinRaerControl.DriverRaerControl)"},
    {"T01.01_Control", false, 269,
     "TavrinRaerControl.controls[T01.01] is empty (in TavrinRaerControl.DriverRaerControl)"},
    {"T11.01_EEF_Button", false, 269 + 264 + 51,
     "TavrinRaerControl.effect_buttons[T11.01] is empty (in TavrinRaerControl.DriverRaerControl)"},
    {"T10.12_EEF", false, 585,
     "TavrinRaerControl.effect_buttons[T10.12] is empty (in TavrinRaerControl.DriverRaerControl)"},
    {"OpenDeck", false, 0,
     "TavrinRaerControl.OpenDeck is empty (in TavrinRaerControl.DriverRaerControl)"},
    {"T32.03_Control", false, 586, ""},  // passed over: never read
    {"T05.01_Raer", true, 0, ""},        // deck open: no entry is read
};

class EmptyReferenceInReset : public ReaderReset,
                              public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyReferenceInReset, StopsTheResetAtItsStep) {
  const EmptyCase& c = GetParam();
  build(c.without);
  if (c.without != "OpenDeck") named("OpenDeck").set_active(c.deck_open);
  call(reset(), "DriverRaerControl");
  const Lines full = full_reset();
  EXPECT_EQ(changes(), Lines(full.begin(), full.begin() + static_cast<long>(c.changes)));
  EXPECT_EQ(errors(), c.error.empty() ? Lines{} : Lines{std::string(c.error)});
}

INSTANTIATE_TEST_SUITE_P(ReaderReset, EmptyReferenceInReset, ::testing::ValuesIn(kEmptyCases));

}  // namespace
}  // namespace toydeck::belt
