// SPDX-License-Identifier: MIT
// Reading cards: `TavrinCard.Driver` plays each present card's voice line and shows its effect,
// `TavrinTitle.DriverCallTitle` plays each present card's title call, both in code order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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

class CardReading : public BeltSceneTest {
 protected:
  void SetUp() override { build(); }
};

// One card alone in the belt, by the rows that differ from their block's pattern and a few that
// follow it.
struct ReadCase {
  std::string_view code;
  std::string_view voice;       // the source Driver plays
  std::string_view title_call;  // the source DriverCallTitle plays
  std::string_view effect;      // the object Driver activates, or none
};

constexpr ReadCase kReadCases[] = {
    {"T01.01", "T01.01_Sound", "HeroCall", ""},
    {"T01.04", "T01.04_Sound", "FormCall", ""},
    {"T02.08", "T02.08_Sound", "AttackCall", "T02.08_EEF"},
    {"T05.04", "T05.04_Sound", "AttackCall", ""},  // one of the eight attacks without effect
    {"T01.02", "T01_DJ", "FinalFormCall", "T01.02_EEF"},
    {"T01.03", "T01_DJ", "FinalAttackCall", "T01.03_EEF"},
    {"T10.12", "T10_DJ", "GrandFinalCall", "T10.12_EEF"},
    {"T10.14", "T10.14_Sound", "FinalFormCall", "T10.14_EEF"},
    {"T11.01", "T11.01_Sound", "HeroCall", "T11.01_EEF"},
    {"T11.02", "T11_DJ", "FinalFormCall", ""},
    {"T11.03", "T11_DJ", "FinalAttackCall", ""},
    {"T27.03", "T27_DJ", "FinalAttackCall", "T27.03_EEF"},
    {"T31.03", "T31_DJ", "FinalAttackCall", "T31.03_EEF"},
    {"T32.03", "T32.03_Sound", "FormCall", ""},
    {"T32.04", "T32_DJ", "FinalAttackCall", "T32.04_EEF"},
    {"T35.02", "T35_DJ", "FinalAttackCall", "T35.02_EEF"},
};

TEST_F(CardReading, EachCardPlaysItsVoiceThenShowsItsEffectAndPlaysItsTitleCall) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.code);
    put({c.code});
    Lines announced{"play " + std::string(c.voice)};
    if (!c.effect.empty()) announced.push_back("on " + std::string(c.effect));
    call(card(), "Driver");
    EXPECT_EQ(changes(), announced);
    call(title(), "DriverCallTitle");
    EXPECT_EQ(changes(), Lines{"play " + std::string(c.title_call)});
    EXPECT_TRUE(errors().empty());
    put({c.code}, false);
  }
}

TEST_F(CardReading, OnlyCardsActiveInTheHierarchyArePresent) {
  call(card(), "Driver");
  call(title(), "DriverCallTitle");
  EXPECT_TRUE(changes().empty());

  put({"T01.01", "T02.08"});
  named("Cards").set_active(false);  // own flags on, parent off
  call(card(), "Driver");
  EXPECT_TRUE(changes().empty());
  call(title(), "DriverCallTitle");
  EXPECT_TRUE(changes().empty());
  EXPECT_FALSE(named("T02.08_EEF").active_self());
}

// Rows voiced by one `_DJ` play it once each: the second play restarts it, so it is heard once.
TEST_F(CardReading, SharedSourcesPlayOncePerCardInCodeOrder) {
  put({"T01.03", "T01.02"});
  call(card(), "Driver");
  EXPECT_EQ(changes(), (Lines{"play T01_DJ", "on T01.02_EEF", "play T01_DJ", "on T01.03_EEF"}));
  call(title(), "DriverCallTitle");
  EXPECT_EQ(changes(), (Lines{"play FinalFormCall", "play FinalAttackCall"}));

  put({"T01.02", "T01.03"}, false);
  put({"T35.02", "T01.13", "T01.01"});
  call(card(), "Driver");
  EXPECT_EQ(changes(),
            (Lines{"play T01.01_Sound", "play T01.13_Sound", "play T35_DJ", "on T35.02_EEF"}));
  call(title(), "DriverCallTitle");
  EXPECT_EQ(changes(), (Lines{"play HeroCall", "play HeroCall", "play FinalAttackCall"}));
}

// With every card in, one call reaches every row: all 248 voice sources, all 53 effects, each
// title call as often as its kind has rows.
TEST_F(CardReading, EveryPresentCardIsAnnouncedInOneCall) {
  for (const std::string_view code : row_codes) put({code});
  call(card(), "Driver");
  int plays = 0;
  std::set<std::string> voices;
  Lines effects;
  for (const std::string& line : changes()) {
    if (line.starts_with("play ")) ++plays, voices.insert(line.substr(5));
    if (line.starts_with("on ")) effects.push_back(line.substr(3));
  }
  EXPECT_EQ(plays, row_count);
  EXPECT_EQ(voices.size(), std::size_t{voice_source_count});
  ASSERT_EQ(effects.size(), std::size_t{effect_count});
  EXPECT_TRUE(std::is_sorted(effects.begin(), effects.end()));  // code order, not effect order
  EXPECT_EQ(effects.front(), "T01.02_EEF");
  EXPECT_EQ(effects.back(), "T35.02_EEF");

  call(title(), "DriverCallTitle");
  std::map<std::string, int> calls;
  for (const std::string& line : changes()) ++calls[line];
  EXPECT_EQ(calls, (std::map<std::string, int>{{"play HeroCall", 151},
                                               {"play FormCall", 38},
                                               {"play AttackCall", 23},
                                               {"play FinalFormCall", 21},
                                               {"play FinalAttackCall", 35},
                                               {"play GrandFinalCall", 1}}));
}

TEST_F(CardReading, DriverNeverHidesAnEffect) {
  put({"T02.08"});
  call(card(), "Driver");
  call(card(), "Driver");  // the same card again: the line restarts, the effect is shown again
  EXPECT_EQ(changes(), (Lines{"play T02.08_Sound", "on T02.08_EEF"}));

  put({"T02.08"}, false);
  put({"T01.01"});
  call(card(), "Driver");
  EXPECT_EQ(changes(), Lines{"play T01.01_Sound"});
  EXPECT_TRUE(named("T02.08_EEF").active_self());
}

// An empty reference stops the walk where it is used; references it does not reach are never
// read.
struct EmptyCase {
  std::string_view without;  // the object left out of the scene
  std::vector<std::string_view> present;
  std::string_view operation;
  Lines changes;
  std::string_view error;  // the error's detail, or none
};

const EmptyCase kEmptyCases[] = {
    {"T05.01_Card", {}, "Driver", {}, "TavrinCard.cards[T05.01] is empty (in TavrinCard.Driver)"},
    {"T05.01_Card",
     {"T01.01", "T10.01"},
     "Driver",
     {"play T01.01_Sound"},
     "TavrinCard.cards[T05.01] is empty (in TavrinCard.Driver)"},
    {"T02.08_EEF",
     {"T02.08", "T03.01"},
     "Driver",
     {"play T02.08_Sound"},
     "TavrinCard.effects[T02.08] is empty (in TavrinCard.Driver)"},
    {"T01_DJ",
     {"T01.01", "T01.02"},
     "Driver",
     {"play T01.01_Sound"},
     "TavrinCard.voices[T01] is empty (in TavrinCard.Driver)"},
    {"T02.08_Sound", {"T01.01"}, "Driver", {"play T01.01_Sound"}, ""},
    {"T02.08_EEF", {"T02.09"}, "Driver", {"play T02.09_Sound"}, ""},
    {"T05.01_Card",
     {"T01.01", "T10.01"},
     "DriverCallTitle",
     {"play HeroCall"},
     "TavrinTitle.cards[T05.01] is empty (in TavrinTitle.DriverCallTitle)"},
    {"GrandFinalCall",
     {"T01.01", "T10.12", "T10.13"},
     "DriverCallTitle",
     {"play HeroCall"},
     "TavrinTitle.GrandFinalCall is empty (in TavrinTitle.DriverCallTitle)"},
    {"GrandFinalCall",
     {"T01.01", "T10.13"},
     "DriverCallTitle",
     {"play HeroCall", "play HeroCall"},
     ""},
};

class EmptyReferenceInReading : public BeltSceneTest,
                                public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyReferenceInReading, StopsTheWalkWhereItIsUsed) {
  const EmptyCase& c = GetParam();
  build(c.without);
  for (const std::string_view code : c.present) put({code});
  Component& component = c.operation == "Driver" ? static_cast<Component&>(card()) : title();
  call(component, c.operation);
  EXPECT_EQ(changes(), c.changes);
  EXPECT_EQ(errors(), c.error.empty() ? Lines{} : Lines{std::string(c.error)});
}

INSTANTIATE_TEST_SUITE_P(CardReading, EmptyReferenceInReading, ::testing::ValuesIn(kEmptyCases));

}  // namespace
}  // namespace toydeck::belt
