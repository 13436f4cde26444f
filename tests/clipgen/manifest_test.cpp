// SPDX-License-Identifier: MIT
// The manifest made from the project's own names and recipes: it must hold exactly the clips
// the two devices' scenes play, and each card's line must say that card's name.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "belt/main_roster.h"
#include "gun/gun_roster.h"
#include "tools/clipgen/manifest.h"
#include "tools/clipgen/name_table.h"

namespace toydeck::clipgen {
namespace {

const std::filesystem::path scenes = std::filesystem::path(TOYDECK_SOURCE_DIR) / "scenes";

// Every sound object the rosters bind, as a clip path.
std::multiset<std::string> sounds_the_rosters_need() {
  std::multiset<std::string> paths;
  for (int call = 0; call < 6; ++call) {
    paths.insert("belt/" + std::string(belt::to_string(static_cast<belt::TitleCall>(call))) +
                 ".wav");
  }
  paths.insert("belt/effect.wav");
  for (const belt::VoiceSource& source : belt::voice_sources) {
    paths.insert("belt/" + std::string(source.key) +
                 std::string(belt::voice_source_suffix(source)) + ".wav");
  }
  for (std::string_view call : gun::gun_call_names)
    paths.insert("gun/" + std::string(call) + ".wav");
  for (std::string_view loop : gun::gun_loop_names)
    paths.insert("gun/" + std::string(loop) + ".wav");
  for (const gun::GunVoiceSource& source : gun::voice_sources) {
    paths.insert("gun/" + gun::object_name(source) + ".wav");
  }
  paths.insert("ui/click.wav");
  // The combinations scene's own sounds, which it names one by one.
  for (const char* name : {"Helm", "Core", "Jets", "Legs", "Blade", "Trelk", "Sword", "Vorra",
                           "Sillo", "Mullox", "Super", "Reset"})
    paths.insert("combinations/" + std::string(name) + ".wav");
  return paths;
}

TEST(Manifest, HoldsEverySoundTheRostersPlayExactlyOnce) {
  std::multiset<std::string> made;
  for (const Clip& clip : make_manifest(scenes)) made.insert(clip.path);
  EXPECT_EQ(made, sounds_the_rosters_need());
  EXPECT_EQ(made.size(), std::set<std::string>(made.begin(), made.end()).size());
}

TEST(Manifest, NamesEveryCardOfBothTablesAndNoOther) {
  const YamlFile belt_file = YamlFile::load(scenes / "cards" / "belt.yaml");
  const NameTable belt_cards = NameTable::read(belt_file, "cards");
  const NameTable heroes = NameTable::read(belt_file, "heroes");
  const NameTable gun_cards =
      NameTable::read(YamlFile::load(scenes / "cards" / "gun.yaml"), "cards");

  for (const belt::MainRosterRow& row : belt::main_roster) EXPECT_NO_THROW(belt_cards.of(row.code));
  for (const belt::VoiceSource& source : belt::voice_sources) {
    if (source.is_block_dj) {
      EXPECT_NO_THROW(heroes.of(source.key));
    }
  }
  for (const gun::GunRosterRow& row : gun::gun_roster) EXPECT_NO_THROW(gun_cards.of(row.code));
  // A name under a code that no card has would be shown nowhere: a misspelt code.
  EXPECT_EQ(belt_cards.names().size(), belt::main_roster.size());
  EXPECT_EQ(heroes.names().size(), std::size_t{belt::block_count});
  EXPECT_EQ(gun_cards.names().size(), gun::gun_roster.size());
}

TEST(Manifest, EachLineSaysItsCardsOrHerosName) {
  const YamlFile belt_file = YamlFile::load(scenes / "cards" / "belt.yaml");
  const NameTable belt_cards = NameTable::read(belt_file, "cards");
  const NameTable heroes = NameTable::read(belt_file, "heroes");
  const NameTable gun_cards =
      NameTable::read(YamlFile::load(scenes / "cards" / "gun.yaml"), "cards");

  std::map<std::string, std::string> expected;  // clip path → a name its text must hold
  for (const belt::VoiceSource& s : belt::voice_sources) {
    const std::string key(s.key);
    expected["belt/" + key + std::string(belt::voice_source_suffix(s)) + ".wav"] =
        s.is_block_dj ? heroes.of(key) : belt_cards.of(key);
  }
  for (const gun::GunVoiceSource& s : gun::voice_sources) {
    if (gun::find_gun_row(s.key)) {
      expected["gun/" + gun::object_name(s) + ".wav"] = gun_cards.of(s.key);
    }
  }
  std::size_t checked = 0;
  for (const Clip& clip : make_manifest(scenes)) {
    const auto name = expected.find(clip.path);
    if (name == expected.end()) continue;
    ++checked;
    EXPECT_NE(clip.text.find(name->second), std::string::npos) << clip.path << ": " << clip.text;
  }
  EXPECT_EQ(checked, expected.size());
}

// Where the build has Festival, a voice that names a Festival voice speaks with it, tuned as its
// character and shaped by its shift first; without Festival, espeak-ng speaks the same text
// through the same chain. Either way the line names the character.
TEST(Manifest, SpeaksWithFestivalWhereTheBuildHasIt) {
  Clip clip{.path = "belt/HeroCall.wav",
            .kind = ClipKind::Speak,
            .voice = {.character = "caller",
                      .name = "en-us+m7",
                      .pitch = 18,
                      .speed = 190,
                      .festival = "cmu_us_slt_arctic_hts",
                      .tuning = {.semitones = -7.5, .range = 1.25, .alpha = 0.5},
                      .rate = 1.1,
                      .shift = {"treble", "2"}},
            .text = "Hero!",
            .chain = {"reverb", "20"}};
  EXPECT_EQ(manifest_line(clip, SpeechEngine::Festival),
            "belt/HeroCall.wav\tfestival\tcmu_us_slt_arctic_hts\tHero!\ttreble 2 reverb 20\t"
            "caller\tpitch=-7.5 range=1.25 rate=1.1 alpha=0.5");
  EXPECT_EQ(manifest_line(clip, SpeechEngine::EspeakNg),
            "belt/HeroCall.wav\tespeak-ng\ten-us+m7\t18\t190\tHero!\treverb 20\tcaller");
  clip.voice.tuning.alpha.reset();
  EXPECT_TRUE(
      manifest_line(clip, SpeechEngine::Festival).ends_with("\tpitch=-7.5 range=1.25 rate=1.1"));
  clip.voice.festival.clear();
  EXPECT_EQ(manifest_line(clip, SpeechEngine::Festival),
            manifest_line(clip, SpeechEngine::EspeakNg));
}

}  // namespace
}  // namespace toydeck::clipgen
