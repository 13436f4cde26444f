// SPDX-License-Identifier: MIT
#include "gun/gun_roster.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/game_time.h"

namespace toydeck::gun {
namespace {

// Compares the gun's roster with expected values written out by hand, so a change to the table has
// to be made in both places. Rows are looked up by code and their enum values compared as text,
// while voice lines are reached through the row's index into voice_sources. A row without a voice
// gives an empty string here, which matches the empty voice in the expected rows. The other tests
// pin positions in the voice list and the codes the lookup accepts.
std::string voice_name(const GunRosterRow& row) {
  if (row.voice_index == no_voice) return "";
  return object_name(voice_sources.at(std::size_t(row.voice_index)));
}

struct ExpectedRow {
  std::string_view code, kind, button, call;
  // Time from the call to the voice line, or to the loop sound in a row without one. V01 waits 1.2
  // s, which is 72 frames at 60 fps, so a call in frame 18 is followed by the voice in frame 90.
  Micros call_wait;
  std::string_view voice;  // empty: no voice line
  std::string_view loop;
};

// Rows that differ from their kind, the change rows, and one plain row of each other kind.
constexpr ExpectedRow kExpectedRows[] = {
    {"V01", "Hero", "Active_Shoot_Button", "HeroCall", 1'200'000, "V01_Sound", "Veylan_Loop_Sound"},
    {"V02", "FinalForm", "Active_Shoot_Button", "FinalFormCall", 1'600'000, "V01_DJ",
     "Veylan_Loop_Sound"},
    {"V03", "FinalAttack", "Active_Shoot_Button", "FinalAttackCall", 1'700'000, "V01_DJ",
     "Veylan_Loop_Sound"},
    {"V32", "Monster", "Active_Shoot_Button", "GrundelCall", 1'200'000, "V32_Sound",
     "Grundel_Veylan_Loop_Sound"},
    {"V56", "FinalAttack", "Active_Shoot_Button", "FinalAttackCall", 1'200'000, "V54_DJ",
     "Veylan_Loop_Sound"},
    {"V57", "Hero", "Active_Shoot_Button", "HeroCall", 1'700'000, "V57_Sound", "Veylan_Loop_Sound"},
    {"V62", "Change", "Veylan_Change_Button", "HeroCall", 500'000, "", "Veylan_Loop_Sound"},
    {"V63", "FinalForm", "Active_Shoot_Button", "FinalFormCall", 1'600'000, "Tavrin_DJ",
     "Veylan_Loop_Sound"},
    {"V64", "FinalAttack", "Dimension_Shoot_Button", "FinalAttackCall", 1'700'000, "Veylan_DJ",
     "Veylan_Loop_Sound"},
    {"V65", "Attack", "Active_Shoot_Button", "AttackCall", 1'200'000, "V65_Sound",
     "Veylan_Loop_Sound"},
    {"V70", "Change", "Veylan_Change_Button", "HeroCall", 500'000, "", "Veylan_Loop_Sound"},
    {"V72", "Change", "Grundel_Veylan_Change_Button", "GrundelHeroCall", 500'000, "",
     "Grundel_Veylan_Loop_Sound"},
    {"V73", "Change", "Veylan_Complete_Change_Button", "HeroCall", 500'000, "",
     "Veylan_Loop_Sound"},
    {"V94", "Hero", "Active_Shoot_Button", "HeroCall", 1'200'000, "V94_Sound", "Veylan_Loop_Sound"},
};

TEST(GunRoster, RowsCarryTheirKindsValuesOrTheirOwn) {
  for (const ExpectedRow& want : kExpectedRows) {
    SCOPED_TRACE(std::string(want.code));
    const auto index = find_gun_row(want.code);
    // Stops the test here for an unknown code, since the next line dereferences the optional.
    ASSERT_TRUE(index.has_value());
    const GunRosterRow& row = gun_roster[*index];
    EXPECT_EQ(row.code, want.code);
    EXPECT_EQ(to_string(row.kind), want.kind);
    EXPECT_EQ(to_string(row.button), want.button);
    EXPECT_EQ(to_string(row.call), want.call);
    // The row stores seconds; converting first lets the check compare microseconds, so 1.2 s has
    // to come out as 1'200'000.
    EXPECT_EQ(seconds_to_micros(row.call_wait), want.call_wait);
    EXPECT_EQ(voice_name(row), want.voice);
    EXPECT_EQ(to_string(row.loop), want.loop);
  }
}

// Positions in `VeylanCard`'s voice-line list that the scene's bindings depend on.
TEST(GunRoster, VoiceSourcesStandInTheDeclaredOrder) {
  struct Slot {
    std::size_t index;
    std::string_view name;
    std::string_view owner;  // the row it belongs to: its own, or its group's first
  };
  // The owner need not be the row that plays the line: Tavrin_DJ is owned by V62 but played by
  // V63. Rows without a voice take no position, which is why V71 at 59 is followed directly by V74
  // at 60.
  constexpr Slot kSlots[] = {
      {0, "V01_Sound", "V01"},  {1, "V01_DJ", "V01"},     {2, "V04_Sound", "V04"},
      {3, "V04_DJ", "V04"},     {4, "V07_Sound", "V07"},  {6, "V09_Sound", "V09"},
      {7, "V09_DJ", "V09"},     {51, "V61_Sound", "V61"}, {52, "Tavrin_DJ", "V62"},
      {53, "Veylan_DJ", "V62"}, {54, "V65_Sound", "V65"}, {59, "V71_Sound", "V71"},
      {60, "V74_Sound", "V74"}, {80, "V94_Sound", "V94"},
  };
  for (const Slot& slot : kSlots) {
    SCOPED_TRACE(slot.index);
    // Using at() makes a list that is too short throw, which fails the test instead of reading
    // past the end.
    const GunVoiceSource& source = voice_sources.at(slot.index);
    EXPECT_EQ(object_name(source), slot.name);
    EXPECT_EQ(gun_roster.at(source.row_index).code, slot.owner);
  }
}

// The result is a zero-based index, so V94 is 93. The rejected codes cover the numbers just
// outside the range, a missing zero, a lower-case or different letter, a non-digit and empty text.
TEST(GunRoster, FindsRowsByCodeOnly) {
  EXPECT_EQ(find_gun_row("V01"), 0u);
  EXPECT_EQ(find_gun_row("V94"), 93u);
  for (std::string_view bad : {"V00", "V95", "V1", "v01", "T01", "V0a", ""}) {
    EXPECT_FALSE(find_gun_row(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace toydeck::gun
