// SPDX-License-Identifier: MIT
// The headless output against a frame loop: plays land on the sample their game time names.
#include "engine/audio/offline_output.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/wav_writer.h"
#include "tests/audio/test_clips.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wav_file.h"

namespace toydeck::audio {
namespace {

using test_support::ScratchFolder;
using testing::onsets;
using testing::tone;
using testing::wav_bytes;

TEST(OfflineOutput, GameTimeRoundsToTheNearestSample) {
  struct Case {
    Micros at;
    std::int64_t sample;
  };
  // One sample lasts 20.83 us.
  for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{10, 0}, Case{11, 1}, Case{20'833, 1'000},
                       Case{16'667, 800}, Case{1'000'000, 48'000}}) {
    EXPECT_EQ(sample_at(c.at), c.sample) << c.at;
  }
}

// A clip folder with short beeps, an output rendering into memory, and the log of reports.
struct Rig {
  ScratchFolder folder;
  std::vector<float> heard;
  std::vector<std::string> reports;
  OfflineOutput output{
      {folder.path()}, [this](std::string_view m) { reports.emplace_back(m); }, append_to(heard)};

  // The output already exists when this body runs, so a clip's file need only be there by the time
  // add_voice names it.
  Rig() {
    for (const char* name : {"call.wav", "voice.wav", "loop.wav"}) {
      folder.write(name, wav_bytes(tone(4'800, 0.5f, 440.0f), kSampleRate, 1));  // 0.1 s
    }
  }
  VoiceId voice(const std::string& clip) { return output.add_voice({.clip = clip}); }
};

class FrameRates : public ::testing::TestWithParam<int> {};

// A firing sequence's three sounds at 0.3, 1.5 and 2.0 s. Each play is made in the first frame
// at or after its due time and stamped with that due time, as a timed sequence does.
TEST_P(FrameRates, PlaysSoundAtTheSampleOfTheirGameTime) {
  const int fps = GetParam();
  Rig rig;
  const VoiceId call = rig.voice("call.wav");
  const VoiceId voice = rig.voice("voice.wav");
  const VoiceId loop = rig.voice("loop.wav");
  struct Due {
    Micros at;
    VoiceId voice;
  };
  const std::vector<Due> plays = {{300'000, call}, {1'500'000, voice}, {2'000'000, loop}};

  // `next` only moves forward, so each play is made once. The loop tests the time of the frame
  // before, so the last frame rendered is the first one at or after 2.5 s.
  std::size_t next = 0;
  Micros now = 0;
  for (std::int64_t k = 0; now < 2'500'000; ++k) {
    now = frame_time(k, fps);
    // Plays go in before end_frame, which renders the samples up to `now`. At 25 fps the play due
    // at 300 ms is made in the 320 ms frame. The mix has reached 280 ms, sample 13'440, so sample
    // 14'400 can still be placed exactly.
    for (; next < plays.size() && plays[next].at <= now; ++next) {
      rig.output.play(plays[next].voice, plays[next].at);
    }
    rig.output.end_frame(now);
  }

  EXPECT_EQ(onsets(rig.heard), (std::vector<std::int64_t>{14'400, 72'000, 96'000}));
  // The length follows from the last frame's time, not from a sum of rounded frame lengths. At 144
  // fps a frame is 333.33 samples, and rounding each one would drift.
  EXPECT_EQ(static_cast<std::int64_t>(rig.heard.size()), sample_at(now));
  EXPECT_TRUE(rig.reports.empty());
}

// The rates cover whole frames of 800, 1'920 and 48 samples at 60, 25 and 1000 fps, and the
// fractional ones at 144.
INSTANTIATE_TEST_SUITE_P(OfflineOutput, FrameRates, ::testing::Values(60, 144, 25, 1000));

TEST(OfflineOutput, TwoPlaysOfOneVoiceInOneFrameSoundOnceFromTheStart) {
  Rig once;
  Rig twice;
  for (Rig* rig : {&once, &twice}) {
    const VoiceId voice = rig->voice("voice.wav");
    for (std::int64_t k = 0; k <= 30; ++k) {
      const Micros now = frame_time(k, 60);
      // Frame 6 at 60 fps is 100 ms, so the onset is expected at sample 4'800. The 31 frames run
      // to 0.5 s, well past the end of the 0.1 s clip.
      if (k == 6) rig->output.play(voice, now);
      if (k == 6 && rig == &twice) rig->output.play(voice, now);
      rig->output.end_frame(now);
    }
  }
  EXPECT_EQ(onsets(twice.heard), (std::vector<std::int64_t>{4'800}));
  EXPECT_EQ(twice.heard, once.heard);  // not doubled, not shifted
}

// Clips are decoded behind the scene, in the order their voices were made; a play of the last
// one, made at once, still sounds from its own sample, and every voice sounds when played.
TEST(OfflineOutput, APlayDoesNotWaitForTheDecoderToReachItsClip) {
  Rig rig;
  std::vector<VoiceId> voices;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "line" + std::to_string(i) + ".wav";
    rig.folder.write(name, wav_bytes(tone(4'800, 0.5f, 440.0f, 44'100), 44'100, 1));
    voices.push_back(rig.voice(name));
  }
  rig.output.play(voices.back(), 0);
  rig.output.end_frame(200'000);
  for (std::size_t i = 0; i + 1 < voices.size(); ++i) {
    rig.output.play(voices[i], 200'000 + static_cast<Micros>(i) * 200'000);
    rig.output.end_frame(400'000 + static_cast<Micros>(i) * 200'000);
  }
  std::vector<std::int64_t> expected;
  for (std::int64_t i = 0; i < 40; ++i) expected.push_back(i * 9'600);
  EXPECT_EQ(onsets(rig.heard), expected);
  EXPECT_TRUE(rig.reports.empty());
}

TEST(OfflineOutput, ABrokenClipSilencesOnlyItsOwnSources) {
  for (const std::string broken : {"missing.wav", "corrupt.wav"}) {
    Rig rig;
    rig.folder.write("corrupt.wav", std::string("RIFF, but nothing after"));
    const VoiceId bad = rig.voice(broken);
    const VoiceId good = rig.voice("call.wav");
    rig.output.play(bad, 0);
    rig.output.end_frame(500'000);
    ASSERT_EQ(rig.reports.size(), 1u) << broken;  // when its clip was wanted, once
    EXPECT_NE(rig.reports[0].find(broken), std::string::npos) << rig.reports[0];
    EXPECT_EQ(testing::peak(rig.heard), 0.0f) << broken;
    rig.output.play(good, 500'000);
    rig.output.end_frame(1'000'000);
    EXPECT_EQ(onsets(rig.heard), (std::vector<std::int64_t>{24'000})) << broken;
  }
}

// The scene ends at its own moment, inside a frame: what sounded goes on up to there, fades out
// over the cut fade, and the next scene's voices count from 0 again.
TEST(OfflineOutput, SceneEndStopsEveryVoiceWhereItEndsAndIdsStartAgain) {
  Rig rig;
  rig.folder.write("hum.wav", wav_bytes(tone(480, 0.5f, 100.0f), kSampleRate, 1));
  const VoiceId hum = rig.output.add_voice({.clip = "hum.wav", .loop = true});
  rig.output.play(hum, 0);
  rig.output.end_frame(100'000);
  rig.output.clear_voices(150'000);  // sample 7 200
  EXPECT_EQ(rig.voice("call.wav"), 0);
  rig.output.end_frame(200'000);
  EXPECT_GT(testing::peak(std::span(rig.heard).subspan(6'720, 480)), 0.4f);
  EXPECT_EQ(testing::peak(std::span(rig.heard).subspan(7'200 + kCutFadeSamples)), 0.0f);
}

TEST(OfflineOutput, WritesA16BitMonoWavAt48k) {
  ScratchFolder out;
  const auto file = out.path() / "run.wav";
  std::string error;
  auto wav = WavWriter::create(file, error);
  ASSERT_TRUE(wav) << error;
  {
    Rig rig;
    OfflineOutput output({rig.folder.path()}, nullptr, [&](auto s) { wav->write(s); });
    output.play(output.add_voice({.clip = "call.wav"}), 250'000);
    for (std::int64_t k = 0; k <= 60; ++k) output.end_frame(frame_time(k, 60));
  }
  ASSERT_TRUE(wav->finish(error)) << error;

  const std::optional<test_support::WavFile> read = test_support::read_wav(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->sample_rate, 48'000);
  EXPECT_EQ(read->channels, 1);
  EXPECT_EQ(read->bits, 16);
  ASSERT_EQ(read->data_bytes, 2u * 48'000);
  EXPECT_EQ(onsets(read->samples), (std::vector<std::int64_t>{12'000}));
  EXPECT_NEAR(read->peak, 0.5, 0.001);
}

TEST(WavWriter, NamesTheFileItCannotCreate) {
  std::string error;
  EXPECT_EQ(WavWriter::create("/nonexistent-folder/run.wav", error), nullptr);
  EXPECT_NE(error.find("/nonexistent-folder/run.wav"), std::string::npos) << error;
}

// A WAV file's sizes are 32 bits: a longer mix ends at the limit with a header that is right, and
// says so. The limit is lowered here so the test writes kilobytes, not 4 GiB.
TEST(WavWriter, AMixLongerThanTheFormatHoldsEndsThereWithARightHeader) {
  ScratchFolder out;
  const auto file = out.path() / "long.wav";
  std::string error;
  auto wav = WavWriter::create(file, error, /*most_data_bytes=*/96'000);
  ASSERT_TRUE(wav) << error;
  const std::vector<float> second(48'000, 0.25f);
  for (int s = 0; s < 3; ++s) wav->write(second);
  EXPECT_FALSE(wav->finish(error));
  EXPECT_NE(error.find("the sound lasts 0 h 0 min 3 s, longer than a WAV file holds"),
            std::string::npos)
      << error;
  EXPECT_NE(error.find("has its first 0 h 0 min 1 s"), std::string::npos) << error;

  const std::optional<test_support::WavFile> read = test_support::read_wav(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->data_bytes, 96'000u);
  EXPECT_EQ(std::filesystem::file_size(file), 44u + 96'000u);
}

}  // namespace
}  // namespace toydeck::audio
