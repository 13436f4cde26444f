// SPDX-License-Identifier: MIT
// The caption strip's phrases: what sounds with words, from when and for how long, in which
// order, and what a replay or a scene change does; and where the words come from.
#include "app/captions/caption_track.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/headless/caption_times.h"
#include "engine/audio/wav_writer.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::app {
namespace {

namespace fs = std::filesystem;

struct Folder {
  const test_support::ScratchFolder scratch;
  // Members are initialized in the order they are declared, so the scratch folder has to stay
  // above this path, which is taken from it.
  const fs::path path = scratch.path();

  // A silent clip of `seconds`.
  void clip(const std::string& name, double seconds) const {
    std::string error;
    // Lets a clip's name carry folders of its own, such as belt/a.wav.
    fs::create_directories((path / name).parent_path());
    auto wav = audio::WavWriter::create(path / name, error);
    // A failed assertion leaves only this helper; the calling test carries on without the clip.
    ASSERT_TRUE(wav) << error;
    // Samples are counted at 48000 a second, so half a second is 24000 of them.
    std::vector<float> silence(std::size_t(seconds * 48000), 0.0f);
    wav->write(silence);
    ASSERT_TRUE(wav->finish(error)) << error;
  }
};

// Keeps the order in which the track lists its phrases, so comparisons with it check order as well
// as content.
std::vector<std::string> words(const CaptionTrack& t) {
  std::vector<std::string> w;
  for (const Phrase& p : t.sounding()) w.push_back(p.words);
  return w;
}

// Times are in microseconds. The test walks one track through starts, an end, restarts and a
// clearing, so each step relies on the phrases the steps before it left sounding.
TEST(CaptionTrack, PhrasesSoundForTheirClipsLengthInTheOrderTheyStarted) {
  Folder f;
  f.clip("a.wav", 1.0);
  f.clip("b.wav", 0.5);
  f.clip("hum.wav", 3.0);
  CaptionWords said;
  said.add("a.wav", "Hero!");
  said.add("b.wav", "Blaze Omega!");
  NullSoundOutput out;
  CaptionTrack t(out, said, {f.path});
  const VoiceId a = t.add_voice({"a.wav", 1, false});
  const VoiceId b = t.add_voice({"b.wav", 1, false});
  const VoiceId hum = t.add_voice({"hum.wav", 1, false});

  EXPECT_EQ(t.clip_length("hum.wav"), 3'000'000) << "decoded, as the output plays nothing";
  t.play(hum, 0);
  t.play(a, 0);
  t.end_frame(0);
  EXPECT_EQ(words(t), (std::vector<std::string>{"Hero!"})) << "a clip without words shows none";
  // This phrase runs from 600,000 to 1,100,000, so it overlaps the first one, which ends at
  // 1,000,000.
  t.play(b, 600'000);
  t.end_frame(600'000);
  EXPECT_EQ(words(t), (std::vector<std::string>{"Hero!", "Blaze Omega!"}));
  // A phrase is already over at its end time: the first started at 0 and lasts 1,000,000, so a
  // frame at exactly that time no longer lists it.
  t.end_frame(1'000'000);
  EXPECT_EQ(words(t), (std::vector<std::string>{"Blaze Omega!"})) << "ends with its clip";
  t.play(a, 1'050'000);
  t.play(a, 1'050'000);  // twice in one frame: heard once, shown once
  t.play(b, 1'050'000);  // again while it sounds: starts over, after a
  t.end_frame(1'050'000);
  EXPECT_EQ(words(t), (std::vector<std::string>{"Hero!", "Blaze Omega!"}));
  // The restart replaces the old end of 1,100,000 with 1,050,000 + 500,000. Index 1 also shows
  // that the phrase moved behind the one started just before it.
  EXPECT_EQ(t.sounding()[1].end, 1'550'000);

  platform::CaptionStrip strip;
  // The result tells whether the strip's lines changed, which is why the second call with the same
  // phrases gives false.
  EXPECT_TRUE(t.show_in(strip));
  EXPECT_EQ(strip.lines, words(t));
  EXPECT_FALSE(t.show_in(strip)) << "unchanged: nothing to redraw";
  t.clear_voices(0);
  EXPECT_TRUE(t.sounding().empty()) << "a scene change ends every phrase";
  // Going from two lines to none is a change too, so the strip must be told once more for the old
  // words to vanish.
  EXPECT_TRUE(t.show_in(strip));
  EXPECT_TRUE(strip.lines.empty());
}

// An output that plays the clips knows their lengths: the phrase lasts as long as the output says
// the sound does, and the clip is not read again.
TEST(CaptionTrack, PhrasesLastAsLongAsTheOutputSaysItsClipLasts) {
  Folder f;
  f.clip("a.wav", 1.0);
  CaptionWords said;
  said.add("a.wav", "Hero!");
  said.add("elsewhere.wav", "Heard, never read here");
  // Numbers voices from 0 in the order they are added, so a.wav is voice 0 and elsewhere.wav voice
  // 1; the two lengths below depend on that order.
  struct Knowing final : SoundOutput {
    VoiceId next = 0;
    VoiceId add_voice(const SoundSourceSettings&) override { return next++; }
    void clear_voices(Micros) override {}
    void play(VoiceId, Micros) override {}
    void end_frame(Micros) override {}
    Micros length(VoiceId voice) const override { return voice == 0 ? 250'000 : 400'000; }
  } out;
  CaptionTrack t(out, said, {f.path});
  t.play(t.add_voice({"a.wav", 1, false}), 0);
  t.play(t.add_voice({"elsewhere.wav", 1, false}), 0);  // no such file: only the output has it
  ASSERT_EQ(t.sounding().size(), 2u);
  // The file holds a full second, so an end at 250,000 can only come from the output's answer.
  EXPECT_EQ(t.sounding()[0].end, 250'000);
  EXPECT_EQ(t.sounding()[1].end, 400'000);
  EXPECT_EQ(t.length(0), 250'000);
}

TEST(CaptionTrack, AClipThatCannotBeReadShowsNothingAndTheSoundStillPlays) {
  Folder f;
  std::ofstream(f.path / "broken.wav") << "RIFF....WAVEjunk";
  CaptionWords said;
  said.add("broken.wav", "Lost words");
  said.add("missing.wav", "Nowhere");
  // Counts what reaches the output, to show that a caption that fails does not hold back its
  // sound.
  struct Counting final : SoundOutput {
    int plays = 0;
    // Both clips get the same number, so the second registration reuses a voice that has already
    // played.
    VoiceId add_voice(const SoundSourceSettings&) override { return 7; }
    void clear_voices(Micros) override {}
    void play(VoiceId, Micros) override { ++plays; }
    void end_frame(Micros) override {}
    // With no length from the output, the track has to turn to the clip files, and neither of
    // these can be read.
    Micros length(VoiceId) const override { return 0; }
  } out;
  CaptionTrack t(out, said, {f.path});
  t.play(t.add_voice({"broken.wav", 1, false}), 0);
  t.play(t.add_voice({"missing.wav", 1, false}), 0);
  t.play(99, 0);  // a voice the track never saw
  EXPECT_EQ(out.plays, 3);
  EXPECT_TRUE(t.sounding().empty());
}

TEST(CaptionWords, ComeFromTheSpokenLinesOfTheClipFoldersManifest) {
  Folder f;
  // Columns are separated by tabs, and the tool in the second one decides where the words stand:
  // fourth in the festival row, sixth in the espeak-ng row, nowhere in the sox row.
  std::ofstream(f.path / "manifest.tsv")
      << "belt/HeroCall.wav\tfestival\tcmu_us_slt_arctic_hts\tHero!\tpitch -500 bass 6\n"
         "belt/effect.wav\tsox\tsynth 1 sine 440\n"
         "\n"
         "gun/V01_Sound.wav\tespeak-ng\ten-us+m2\t55\t180\tAstra Marshal!\tpad 0 0.15\n"
         "garbage\n";
  std::string problem;
  CaptionWords w = CaptionWords::load(f.path, problem);
  ASSERT_TRUE(w.of("belt/HeroCall.wav"));
  EXPECT_EQ(*w.of("belt/HeroCall.wav"), "Hero!");
  EXPECT_EQ(*w.of("gun/V01_Sound.wav"), "Astra Marshal!");
  EXPECT_FALSE(w.of("belt/effect.wav")) << "a made-up sound says nothing";
  EXPECT_NE(problem.find("manifest.tsv:5"), std::string::npos) << problem;

  std::string none;
  EXPECT_EQ(CaptionWords::load(f.path / "elsewhere", none).size(), 0u);
  EXPECT_TRUE(none.empty()) << "no manifest: no captions, and no complaint";
}

// A clip pack's captions.yaml says what its own recordings say: its words come before the
// manifest's, whatever extension the pack's key names, and the first pack wins.
TEST(CaptionWords, APacksOwnWordsComeFirst) {
  Folder f;
  std::ofstream(f.path / "manifest.tsv")
      << "belt/HeroCall.wav\tfestival\tcmu_us_slt_arctic_hts\tHero!\t\n"
         "belt/T01_DJ.wav\tfestival\tcmu_us_slt_arctic_hts\tBlaze Knight! Finale!\t\n";
  std::filesystem::create_directories(f.path / "mine");
  std::filesystem::create_directories(f.path / "shared");
  // The key ends in .ogg while the lookup below asks for .wav, so the match must ignore the
  // extension; the shared pack's key has none at all.
  std::ofstream(f.path / "mine" / "captions.yaml") << "belt/HeroCall.ogg: Here I am!\n";
  std::ofstream(f.path / "shared" / "captions.yaml")
      << "belt/HeroCall: Not this one\nbelt/T01_DJ.wav: Shine on!\n";
  std::string problem;
  const CaptionWords w =
      CaptionWords::load(f.path, problem, {f.path / "mine", f.path / "shared", f.path / "none"});
  // The last pack folder does not exist, and that is no problem either.
  EXPECT_TRUE(problem.empty()) << problem;
  ASSERT_TRUE(w.of("belt/HeroCall.wav") && w.of("belt/T01_DJ.wav"));
  EXPECT_EQ(*w.of("belt/HeroCall.wav"), "Here I am!");
  EXPECT_EQ(*w.of("belt/T01_DJ.wav"), "Shine on!");

  // Overwrites the pack's file with a list where words belong. The entry is reported at its line,
  // and the lookup falls back to the manifest.
  std::ofstream(f.path / "mine" / "captions.yaml") << "belt/HeroCall.wav: [not, words]\n";
  const CaptionWords bad = CaptionWords::load(f.path, problem, {f.path / "mine"});
  EXPECT_NE(problem.find("captions.yaml:1:"), std::string::npos) << problem;
  EXPECT_EQ(*bad.of("belt/HeroCall.wav"), "Hero!") << "the made clip's words stay";
}

TEST(CaptionTimes, GiveEachPhraseItsFirstAndLastFrame) {
  CaptionTimes times;
  const Phrase hero{"HeroCall.wav", "Hero!", 0, 100, 1};
  const Phrase line{"V01_Sound.wav", "Astra!", 50, 150, 2};
  // Same clip, words and voice as the first phrase; only its times differ, and they alone must
  // keep the two apart.
  const Phrase hero_again{"HeroCall.wav", "Hero!", 120, 220, 1};
  times.frame(3, {hero});
  times.frame(4, {hero, line});
  times.frame(5, {line, hero_again});  // the same voice started over: a new phrase
  // A frame without phrases closes the two still open, so both end at frame 5, the last frame that
  // listed them.
  times.frame(6, {});
  std::ostringstream out;
  times.write(out);
  // Each row gives first frame, last frame, clip and words. The first phrase is listed in frames 3
  // and 4; its restart is seen in frame 5 only, so its first and last frame are equal.
  EXPECT_EQ(out.str(),
            "3\t4\tHeroCall.wav\tHero!\n4\t5\tV01_Sound.wav\tAstra!\n5\t5\tHeroCall.wav\tHero!\n");
}

}  // namespace
}  // namespace toydeck::app
