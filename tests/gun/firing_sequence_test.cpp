// SPDX-License-Identifier: MIT
// The gun's firing sequence at 60 fps: which button, call, voice line and loop sound each row
// gives and in which frame; cards tested when the scan reaches them; failures that end one
// sequence; the enumerator view.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/errors.h"
#include "gun/gun_keys.h"
#include "tests/gun/gun_scene.h"

namespace toydeck::gun {
namespace {

using Timeline = std::vector<std::string>;

struct TimelineCase {
  std::string name;
  std::vector<std::string_view> loaded;
  Timeline expected;  // the button comes in frame 0, inside Driver
};

// 0.3 s is frame 18, 0.8 s frame 48, 1.5 s frame 90, 1.9 s frame 114, 2.0 s frame 120, 2.4 s
// frame 144, 2.5 s frame 150.
// clang-format off
const TimelineCase kTimelineCases[] = {
    {"HeroV01", {"V01"},
     {"Active_Shoot_Button@0", "HeroCall@18", "V01_Sound@90", "Veylan_Loop_Sound@120"}},
    {"FinalFormV02", {"V02"},
     {"Active_Shoot_Button@0", "FinalFormCall@18", "V01_DJ@114", "Veylan_Loop_Sound@144"}},
    {"FinalAttackV56WithAShortCallWait", {"V56"},
     {"Active_Shoot_Button@0", "FinalAttackCall@18", "V54_DJ@90", "Veylan_Loop_Sound@120"}},
    {"HeroV57WithALongCallWait", {"V57"},
     {"Active_Shoot_Button@0", "HeroCall@18", "V57_Sound@120", "Veylan_Loop_Sound@150"}},
    {"ChangeV62", {"V62"}, {"Veylan_Change_Button@0", "HeroCall@18", "Veylan_Loop_Sound@48"}},
    {"FinalAttackV64", {"V64"},
     {"Dimension_Shoot_Button@0", "FinalAttackCall@18", "Veylan_DJ@120", "Veylan_Loop_Sound@150"}},
    {"ChangeV72", {"V72"},
     {"Grundel_Veylan_Change_Button@0", "GrundelHeroCall@18", "Grundel_Veylan_Loop_Sound@48"}},
    {"ChangeV73", {"V73"},
     {"Veylan_Complete_Change_Button@0", "HeroCall@18", "Veylan_Loop_Sound@48"}},
    {"MonsterV32", {"V32"},
     {"Active_Shoot_Button@0", "GrundelCall@18", "V32_Sound@90", "Grundel_Veylan_Loop_Sound@120"}},
    // The loop sound of V01 and the button of V03 come in one step.
    {"V01ThenV03", {"V01", "V03"},
     {"Active_Shoot_Button@0", "HeroCall@18", "V01_Sound@90", "Veylan_Loop_Sound@120",
      "Active_Shoot_Button@120", "FinalAttackCall@138", "V01_DJ@240", "Veylan_Loop_Sound@270"}},
};
// clang-format on

class FiringTimeline : public GunScene, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(FiringTimeline, PlaysAndActivatesOnTheRowsFrames) {
  const TimelineCase& c = GetParam();
  build(c.loaded);
  run_until(0);
  call(*gun, "Driver");
  run_until(400);
  EXPECT_EQ(timeline(), c.expected);
  EXPECT_EQ(errors(), Timeline{});
  EXPECT_EQ(pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, FiringTimeline, ::testing::ValuesIn(kTimelineCases),
                         [](const auto& info) { return info.param.name; });

using FiringSequence = GunScene;

TEST_F(FiringSequence, EveryLoadedRowFiresOnceAndTheRunEndsAfterV94) {
  build({card_keys.begin(), card_keys.end()}, {"FormCall"});  // never read: may be left out
  run_until(0);
  call(*gun, "Driver");
  while (pending() > 0 && next_frame < 20'000) run_until(next_frame);

  std::map<std::string, int> count;
  std::string last;
  for (const std::string& entry : timeline()) {
    ++count[entry.substr(0, entry.find('@'))];
    last = entry;
  }
  // 70 rows of 2.0 s, 10 of 2.4 s, 10 of 2.5 s and 4 of 0.8 s: V94's loop sound at 192.2 s.
  EXPECT_EQ(last, "Veylan_Loop_Sound@11532");
  EXPECT_EQ(errors(), Timeline{});
  // clang-format off
  const std::map<std::string, int> fixed = {
      {"HeroCall", 65},               {"AttackCall", 6},
      {"FinalFormCall", 10},          {"FinalAttackCall", 10},
      {"GrundelHeroCall", 1},         {"GrundelCall", 2},
      {"Veylan_Loop_Sound", 91},      {"Grundel_Veylan_Loop_Sound", 3},
      {"Active_Shoot_Button", 89},    {"Veylan_Change_Button", 2},
      {"Dimension_Shoot_Button", 1},  {"Grundel_Veylan_Change_Button", 1},
      {"Veylan_Complete_Change_Button", 1},
  };
  // clang-format on
  for (const auto& [name, times] : fixed) EXPECT_EQ(count[name], times) << name;
  EXPECT_EQ(count["FormCall"], 0);
  // Each `_Sound` belongs to one row, each group `_DJ` to two, the two named `_DJ` to one.
  for (std::string_view voice : voice_keys) {
    const bool named = voice == "Tavrin_DJ" || voice == "Veylan_DJ";
    const bool group_dj = voice.ends_with("_DJ") && !named;
    EXPECT_EQ(count[std::string(voice)], group_dj ? 2 : 1) << voice;
  }
}

TEST_F(FiringSequence, NoCardLoadedEndsInsideDriverWithoutEffect) {
  build({});
  run_until(0);
  call(*gun, "Driver");
  EXPECT_EQ(pending(), 0u);
  // Cards whose own flag is set in a closed slot are not loaded either.
  for (std::string_view code : card_keys) card(code).set_active(true);
  object("Slot").set_active(false);
  trace.clear();
  call(*gun, "Driver");
  EXPECT_EQ(pending(), 0u);
  run_until(300);
  EXPECT_EQ(timeline(), Timeline{});
  EXPECT_EQ(errors(), Timeline{});
}

TEST_F(FiringSequence, CardsCountAsLoadedWhenTheScanReachesTheirRow) {
  build({"V10"});
  run_until(0);
  call(*gun, "Driver");
  run_until(30);
  card("V10").set_active(false);  // found already: fired to the end
  card("V05").set_active(true);   // passed already: not fired
  card("V50").set_active(true);   // still ahead: fired
  run_until(400);
  EXPECT_EQ(timeline(),
            (Timeline{"Active_Shoot_Button@0", "FinalFormCall@18", "V05_Card@30", "V50_Card@30",
                      "V09_DJ@114", "Veylan_Loop_Sound@144", "Active_Shoot_Button@144",
                      "HeroCall@162", "V50_Sound@234", "Veylan_Loop_Sound@264"}));
}

TEST_F(FiringSequence, SecondDriverRunsItsOwnSequenceAndRestartsEachSound) {
  build({"V01"});
  run_until(0);
  call(*gun, "Driver");
  run_until(60);
  call(*gun, "Driver");
  EXPECT_EQ(pending(), 2u);
  run_until(400);
  EXPECT_EQ(timeline(), (Timeline{"Active_Shoot_Button@0", "HeroCall@18", "Active_Shoot_Button@60",
                                  "HeroCall@78", "V01_Sound@90", "Veylan_Loop_Sound@120",
                                  "V01_Sound@150", "Veylan_Loop_Sound@180"}));
  EXPECT_EQ(pending(), 0u);
}

struct FailureCase {
  std::string name;
  std::vector<std::string_view> loaded;
  std::string_view left_out;
  Timeline expected;  // what ran before the failing reference, which stays done
  std::string error;
};

const FailureCase kFailureCases[] = {
    // The scan fails on reaching V40, inside Driver; V50 is never tested.
    {"CardOfV40",
     {"V50"},
     "V40_Card",
     {},
     "VeylanCard.cards[V40] is empty (in VeylanCard.sequence)@0"},
    // V01's loop sound plays, then the scan finds V72 and its button is missing.
    {"ButtonAfterALoopSound",
     {"V01", "V72"},
     "Grundel_Veylan_Change_Button",
     {"Active_Shoot_Button@0", "HeroCall@18", "V01_Sound@90", "Veylan_Loop_Sound@120"},
     "VeylanCard.Grundel_Veylan_Change_Button is empty (in VeylanCard.sequence)@120"},
    {"VoiceLine",
     {"V02", "V03"},
     "V01_DJ",
     {"Active_Shoot_Button@0", "FinalFormCall@18"},
     "VeylanCard.voices[V01_DJ] is empty (in VeylanCard.sequence)@114"},
};

class FiringFailure : public GunScene, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FiringFailure, EmptyReferenceEndsTheSequenceWhereItIsMet) {
  const FailureCase& c = GetParam();
  build(c.loaded, {c.left_out});
  run_until(0);
  call(*gun, "Driver");
  run_until(600);
  EXPECT_EQ(timeline(), c.expected);
  EXPECT_EQ(errors(), Timeline{c.error});
  EXPECT_EQ(pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(References, FiringFailure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(FiringSequence, FailingSequenceLeavesTheOtherOneRunning) {
  build({"V60"}, {"V60_Sound"});
  run_until(0);
  call(*gun, "Driver");  // fires V60 and fails at its voice line in frame 90
  run_until(30);
  card("V60").set_active(false);
  card("V01").set_active(true);
  call(*gun, "Driver");  // fires V01 only
  run_until(400);
  EXPECT_EQ(timeline(), (Timeline{"Active_Shoot_Button@0", "HeroCall@18", "V01_Card@30",
                                  "Active_Shoot_Button@30", "HeroCall@48", "V01_Sound@120",
                                  "Veylan_Loop_Sound@150"}));
  EXPECT_EQ(errors(),
            Timeline{"VeylanCard.voices[V60_Sound] is empty (in VeylanCard.sequence)@90"});
  EXPECT_EQ(pending(), 0u);
}

TEST_F(FiringSequence, EnumeratorViewStepsAndRefusesToRewind) {
  build({"V62"});
  run_until(0);
  Sequence sequence = VeylanCard::RemoveAfterSeconds(*gun);
  EXPECT_EQ(timeline(), Timeline{});  // nothing runs before the first advance

  EXPECT_TRUE(sequence.advance());
  EXPECT_EQ(sequence.pending_wait(), seconds_to_micros(0.3));
  EXPECT_THROW(sequence.rewind(), NotSupported);
  sequence.release();
  EXPECT_EQ(sequence.pending_wait(), seconds_to_micros(0.3));
  EXPECT_EQ(timeline(), Timeline{"Veylan_Change_Button@0"});

  EXPECT_TRUE(sequence.advance());  // the call, not the button again
  EXPECT_EQ(sequence.pending_wait(), seconds_to_micros(0.5));
  EXPECT_FALSE(sequence.advance());  // the loop sound, then a scan that finds nothing
  EXPECT_FALSE(sequence.advance());
  EXPECT_EQ(sequence.pending_wait(), std::nullopt);
  EXPECT_EQ(timeline(), (Timeline{"Veylan_Change_Button@0", "HeroCall@0", "Veylan_Loop_Sound@0"}));
}

}  // namespace
}  // namespace toydeck::gun
