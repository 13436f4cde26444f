// SPDX-License-Identifier: MIT
// The belt's card table, checked against row facts worked out by hand from the card list: the
// indices here are counted, not derived, so a drift in the derivation shows up as a mismatch.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "belt/main_roster.h"

namespace toydeck::belt {
namespace {

// One row's expected facts. The literals must stay hand-counted: filling them from main_roster
// would make the test compare the table with itself.
struct RowCase {
  std::string_view code;
  // Counted from 0 across all blocks: T10.05 is at 174, so T10.01 is at 170 and T10.12 at 170 + 11
  // = 181.
  int index;
  std::string_view next_code;  // empty for the last row
  TitleCall title_call;
  VoiceLine voice_line;
  // Position in effect_order, which does not follow row order: T10.12 has 52 although T11.01, a
  // later row, has 51.
  int effect_index;  // -1: no effect
  // The block's code with _DJ for VoiceLine::Block, the row's own code with _Sound for
  // VoiceLine::Own.
  std::string_view voice_object;
};

// Many cases sit at a block's first or last row, where a wrong block length would show. T10.14 at
// 183 followed by T11.01 at 184 fixes block 10 at 14 rows.
constexpr RowCase kRowCases[] = {
    {"T01.01", 0, "T01.02", TitleCall::Hero, VoiceLine::Own, -1, "T01.01_Sound"},
    {"T01.16", 15, "T02.01", TitleCall::Hero, VoiceLine::Own, -1, "T01.16_Sound"},
    {"T10.05", 174, "T10.06", TitleCall::Attack, VoiceLine::Own, 0, "T10.05_Sound"},
    {"T10.06", 175, "T10.07", TitleCall::Attack, VoiceLine::Own, -1, "T10.06_Sound"},
    {"T10.12", 181, "T10.13", TitleCall::GrandFinal, VoiceLine::Block, 52, "T10_DJ"},
    {"T10.14", 183, "T11.01", TitleCall::FinalForm, VoiceLine::Own, 4, "T10.14_Sound"},
    {"T11.01", 184, "T11.02", TitleCall::Hero, VoiceLine::Own, 51, "T11.01_Sound"},
    {"T11.02", 185, "T11.03", TitleCall::FinalForm, VoiceLine::Block, -1, "T11_DJ"},
    {"T11.03", 186, "T11.04", TitleCall::FinalAttack, VoiceLine::Block, -1, "T11_DJ"},
    {"T21.02", 236, "T22.01", TitleCall::FinalAttack, VoiceLine::Block, 26, "T21_DJ"},
    {"T27.02", 248, "T27.03", TitleCall::Hero, VoiceLine::Own, -1, "T27.02_Sound"},
    {"T27.03", 249, "T28.01", TitleCall::FinalAttack, VoiceLine::Block, 32, "T27_DJ"},
    {"T31.03", 258, "T32.01", TitleCall::FinalAttack, VoiceLine::Block, 36, "T31_DJ"},
    {"T32.03", 261, "T32.04", TitleCall::Form, VoiceLine::Own, -1, "T32.03_Sound"},
    {"T32.04", 262, "T33.01", TitleCall::FinalAttack, VoiceLine::Block, 37, "T32_DJ"},
    {"T35.02", 268, "", TitleCall::FinalAttack, VoiceLine::Block, 40, "T35_DJ"},
};

// Goes through the row's voice_index, so a wrong index shows up as a wrong name: key "T10" with
// suffix "_DJ" gives "T10_DJ".
std::string voice_object_of(const MainRosterRow& row) {
  const VoiceSource& source = voice_sources[row.voice_index];
  return std::string(source.key) + std::string(voice_source_suffix(source));
}

TEST(MainRoster, RowsHoldTheirPlaceAndFields) {
  for (const RowCase& c : kRowCases) {
    SCOPED_TRACE(c.code);
    // An ASSERT, because the checks below would only report noise for a misplaced row; it ends the
    // whole test, so later cases do not run.
    ASSERT_EQ(row_index(c.code), c.index);
    const MainRosterRow& row = main_roster[c.index];
    EXPECT_EQ(row.code, c.code);
    // The bound keeps the last row, 268, from reading past the table; its expected next code is
    // empty.
    EXPECT_EQ(c.index + 1 < row_count ? main_roster[c.index + 1].code : "", c.next_code);
    EXPECT_EQ(row.title_call, c.title_call);
    EXPECT_EQ(row.voice_line, c.voice_line);
    // The flag and the index must agree: a row without an effect has false and -1.
    EXPECT_EQ(row.effect, c.effect_index >= 0);
    EXPECT_EQ(row.effect_index, c.effect_index);
    EXPECT_EQ(voice_object_of(row), c.voice_object);
  }
}

// A block's `_DJ` is one source for all the rows it voices, and no other row reaches it.
TEST(MainRoster, BlockVoiceIsOneSharedSource) {
  // The code must be in the table, since row_index gives -1 for any other and the result is used
  // as an index unchecked.
  const auto voice_of = [](std::string_view code) {
    return main_roster[row_index(code)].voice_index;
  };
  EXPECT_EQ(voice_of("T01.02"), voice_of("T01.03"));
  EXPECT_EQ(voice_of("T10.02"), voice_of("T10.03"));
  EXPECT_EQ(voice_of("T10.02"), voice_of("T10.12"));
  EXPECT_NE(voice_of("T10.02"), voice_of("T10.14"));
  EXPECT_NE(voice_of("T01.02"), voice_of("T02.02"));

  for (const std::uint16_t dj : {voice_of("T01.02"), voice_of("T10.12"), voice_of("T32.04")}) {
    const VoiceSource& source = voice_sources[dj];
    int voiced = 0;
    for (const MainRosterRow& row : main_roster) {
      if (row.voice_index != dj) continue;
      ++voiced;
      EXPECT_EQ(row.block, source.block) << row.code;
    }
    // Block 1 has two such rows, T01.02 and T01.03; block 10 has three, T10.02, T10.03 and T10.12;
    // block 32 has one, T32.04.
    EXPECT_EQ(voiced, source.block == 1 ? 2 : source.block == 10 ? 3 : 1) << source.key;
  }
}

// The order in which `TavrinCard` declares its voice sources: a `_DJ` follows its
// hero's `_Sound` in blocks 1-20 and closes its block in blocks 21-35.
TEST(MainRoster, VoiceSourcesInDeclaredOrder) {
  // Rows voiced by the block take no place of their own. Block 1 has 16 rows, two of them voiced
  // by T01_DJ, so it fills 14 + 1 = 15 places, 0 to 14, and T02.01 comes at 15.
  const struct {
    int index;
    std::string_view key;
    bool is_block_dj;
  } cases[] = {
      {0, "T01.01", false},   {1, "T01", true},       {2, "T01.04", false},
      {14, "T01.16", false},  {15, "T02.01", false},  {16, "T02", true},
      {226, "T27.01", false}, {227, "T27.02", false}, {228, "T27", true},
      {238, "T32.01", false}, {240, "T32.03", false}, {241, "T32", true},
      {246, "T35.01", false}, {247, "T35", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(voice_sources[c.index].key, c.key);
    // The separate key list must stay in step with voice_sources, index by index.
    EXPECT_EQ(voice_source_keys[c.index], c.key);
    EXPECT_EQ(voice_sources[c.index].is_block_dj, c.is_block_dj);
  }
}

TEST(MainRoster, RowIndexRejectsWhatIsNoCode) {
  // Covers wrong length, letter, case and separator, a character that is no digit, blocks 0 and
  // 36, row 0, and the row just past a block's end, such as T01.17 after T01.16.
  for (const std::string_view code :
       {"", "T01.1", "T01.001", "X01.01", "T01-01", "t01.01", "T00.01", "T36.01", "T01.00",
        "T01.17", "T11.07", "T32.05", "T3A.01", "T01.0 "}) {
    EXPECT_EQ(row_index(code), -1) << '"' << code << '"';
  }
  // The last row of block 8 and the first of block 9 have adjacent indices, so no gap lies between
  // blocks.
  EXPECT_EQ(row_index("T08.27"), 151);
  EXPECT_EQ(row_index("T09.01"), 152);
}

TEST(MainRoster, ResetPassesOverFiveControlsOnly) {
  int passed_over = 0;
  for (int row = 0; row < row_count; ++row)
    if (is_passed_over_control(row)) ++passed_over;
  // The count rules out an extra control that the named codes below would not reveal.
  EXPECT_EQ(passed_over, passed_over_control_count);
  for (const std::string_view code : {"T06.17", "T07.11", "T07.12", "T07.13", "T32.03"})
    EXPECT_TRUE(is_passed_over_control(row_index(code))) << code;
  // The direct neighbours catch a range that is off by one at either end.
  for (const std::string_view code : {"T06.16", "T06.18", "T07.10", "T07.14", "T32.02", "T32.04"})
    EXPECT_FALSE(is_passed_over_control(row_index(code))) << code;
}

// Positions 0 to 51 name buttons; position 52 names the effect object of T10.12 itself, so its
// suffix differs.
TEST(MainRoster, EffectButtonListEndsWithTheGrandFinalEffect) {
  EXPECT_EQ(effect_button_suffix(0), "_EEF_Button");
  EXPECT_EQ(effect_button_suffix(51), "_EEF_Button");  // T11.01
  EXPECT_EQ(effect_button_suffix(52), "_EEF");         // T10.12
  EXPECT_EQ(main_roster[effect_order[52]].code, "T10.12");
}

TEST(MainRoster, TitleCallSourcesInDeclaredOrder) {
  std::string names;
  // Joining the names lets one comparison catch a lost, extra or swapped call; each name adds a
  // space, hence the one at the end.
  for (const TitleCall call : title_call_sources) names += std::string(to_string(call)) + ' ';
  EXPECT_EQ(names, "HeroCall AttackCall FormCall FinalFormCall FinalAttackCall GrandFinalCall ");
}

}  // namespace
}  // namespace toydeck::belt
