// SPDX-License-Identifier: MIT
// Decoding to 48 kHz mono float, and the clip folder's rules for scene-given paths.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/clip_folders.h"
#include "engine/audio/clip_library.h"
#include "tests/audio/test_clips.h"
#include "tests/support/ogg_claim.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::audio {
namespace {

using namespace std::string_literals;
using test_support::ScratchFolder;
using testing::peak;
using testing::tone;
using testing::wav_bytes;

struct WavCase {
  const char* name;
  int rate;
  int channels;
  int bits;
  bool is_float;
  float expected_peak;  // after folding the channels down
};

// A 0.5 s, 0.8-amplitude tone in the left channel (and, for stereo, silence in the right).
class WavFormats : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavFormats, ConvertToMono48kAtLoad) {
  const WavCase& c = GetParam();
  const int frames = c.rate / 2;
  const std::vector<float> left = tone(frames, 0.8f, 220.0f, c.rate);
  std::vector<float> interleaved;
  for (float sample : left) {
    interleaved.push_back(sample);
    if (c.channels == 2) interleaved.push_back(0.0f);
  }
  const std::vector<std::byte> bytes =
      wav_bytes(interleaved, c.rate, c.channels, c.bits, c.is_float);
  EXPECT_EQ(clip_problem(bytes), "");  // what a check says, without converting
  const ClipDecoding decoded = decode_clip(bytes);
  ASSERT_TRUE(decoded.clip) << decoded.error;
  const std::vector<float> samples = decoded.clip->as_float();
  EXPECT_NEAR(static_cast<double>(samples.size()), 24'000.0, 1.0);  // 0.5 s at 48 kHz
  // Away from the abrupt ends, where a resampler rings, the tone keeps its level.
  EXPECT_NEAR(peak(std::span(samples).subspan(480, 23'000)), c.expected_peak, 0.02f);
  // A cosine starts at its peak: the start of the clip is not lost or delayed in conversion.
  EXPECT_NEAR(samples.front(), c.expected_peak, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Clip, WavFormats,
    ::testing::Values(WavCase{"mono16at48k", 48'000, 1, 16, false, 0.8f},
                      WavCase{"mono8at22k", 22'050, 1, 8, false, 0.8f},
                      WavCase{"mono24at44k", 44'100, 1, 24, false, 0.8f},
                      WavCase{"floatAt48k", 48'000, 1, 32, true, 0.8f},
                      WavCase{"mono32at32k", 32'000, 1, 32, false, 0.8f},
                      WavCase{"floatAt8k", 8'000, 1, 32, true, 0.8f},
                      // The channels are averaged, so a full mix of both can never clip.
                      WavCase{"stereo16at44k", 44'100, 2, 16, false, 0.4f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Clip, SameRateSixteenBitIsCopiedSampleForSample) {
  const std::vector<float> ramp = {0.0f, 0.25f, -0.5f, 0.75f, -1.0f};
  const ClipDecoding decoded = decode_clip(wav_bytes(ramp, 48'000, 1));
  ASSERT_TRUE(decoded.clip) << decoded.error;
  ASSERT_EQ(decoded.clip->samples.size(), ramp.size());
  for (std::size_t i = 0; i < ramp.size(); ++i) {
    EXPECT_NEAR(decoded.clip->at(i), ramp[i], 1.0f / 32767) << i;
  }
}

// The decoder has no encoder; sox, which the project uses to make its clips, makes one here.
TEST(Clip, DecodesOggVorbis) {
  ScratchFolder folder;
  const auto file = folder.path() / "tone.ogg";
  const std::string command =
      "sox -n -r 44100 -c 2 '" + file.string() + "' synth 0.5 sine 440 vol 0.5 2>/dev/null";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "sox cannot write Ogg Vorbis here";
  EXPECT_EQ(clip_file_problem(file), "");
  const ClipDecoding decoded = load_clip_file(file);
  ASSERT_TRUE(decoded.clip) << decoded.error;
  EXPECT_NEAR(static_cast<double>(decoded.clip->samples.size()), 24'000.0, 1.0);
  const std::vector<float> samples = decoded.clip->as_float();
  EXPECT_NEAR(peak(std::span(samples).subspan(480, 23'000)), 0.5f, 0.02f);
}

// The chunks of a WAV file as other writers lay them out: the extensible 'fmt ' form, chunks
// before and between, 'data' before 'fmt '; and formats this does not read, each with its reason.
TEST(Clip, WavChunksAreFoundWhereverTheyAreAndOddFormatsNamed) {
  const std::vector<std::byte> plain = wav_bytes(tone(480, 0.5f, 440.0f), 48'000, 1);
  const auto fmt = std::span(plain).subspan(12, 24), data = std::span(plain).subspan(36);
  const auto riff = [](std::vector<std::span<const std::byte>> chunks) {
    std::vector<std::byte> out;
    for (const char c : "RIFF\0\0\0\0WAVE"s) out.push_back(std::byte(c));
    for (const auto chunk : chunks) out.insert(out.end(), chunk.begin(), chunk.end());
    return out;
  };
  const auto bytes_of = [](const std::string& text) {
    std::vector<std::byte> out;
    for (const char c : text) out.push_back(std::byte(c));
    return out;
  };
  const std::vector<std::byte> list = bytes_of("LIST\x03\0\0\0abc\0"s);  // odd: padded
  // The extensible form: cbSize 22, valid bits, channel mask, then the PCM sub-format's GUID.
  std::vector<std::byte> extensible(fmt.begin(), fmt.end());
  extensible[4] = std::byte{40};
  extensible[8] = std::byte{0xFE};
  extensible[9] = std::byte{0xFF};
  const std::vector<std::byte> tail =
      bytes_of("\x16\0\x10\0\x04\0\0\0\x01\0\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71"s);
  extensible.insert(extensible.end(), tail.begin(), tail.end());
  std::vector<std::byte> adpcm(fmt.begin(), fmt.end()), twelve_bit(fmt.begin(), fmt.end());
  std::vector<std::byte> short_fmt(fmt.begin(), fmt.begin() + 22);
  short_fmt[4] = std::byte{14};
  adpcm[8] = std::byte{2};
  twelve_bit[22] = std::byte{12};

  for (const auto& layout :
       {riff({list, fmt, list, data}), riff({data, fmt}), riff({extensible, data})}) {
    const ClipDecoding decoded = decode_clip(layout);
    ASSERT_TRUE(decoded.clip) << decoded.error;
    EXPECT_EQ(decoded.clip->samples.size(), 480u);
  }
  const std::pair<std::vector<std::byte>, const char*> refused[] = {
      {riff({adpcm, data}), "format 2, neither PCM nor float"},
      {riff({twelve_bit, data}), "12-bit PCM samples"},
      {riff({fmt}), "no 'data' chunk"},
      {riff({list, data}), "no 'fmt ' chunk"},
      {riff({short_fmt, data}), "'fmt ' chunk is too short"},
  };
  for (const auto& [bytes, why] : refused) {
    const ClipDecoding decoded = decode_clip(bytes);
    EXPECT_EQ(decoded.clip, nullptr) << why;
    EXPECT_EQ(decoded.error.rfind("not a readable WAV file (", 0), 0u) << decoded.error;
    EXPECT_NE(decoded.error.find(why), std::string::npos) << decoded.error;
  }
}

// Headers that claim absurd shapes end in a message before anything is converted: a rate of 1 Hz
// once overflowed the resampler, 10 Hz made gigabytes of a 96 KB file.
struct HostileWav {
  const char* name;
  int rate;
  int channels;
  int seconds_at_rate;  // of 8-bit samples; 0 writes a data chunk with nothing in it
  const char* why;
};

class HostileWavs : public ::testing::TestWithParam<HostileWav> {};

TEST_P(HostileWavs, AreRefusedWithAReason) {
  const HostileWav& c = GetParam();
  const std::vector<float> silence(
      static_cast<std::size_t>(c.seconds_at_rate) * c.rate * c.channels, 0.0f);
  const std::vector<std::byte> bytes = wav_bytes(silence, c.rate, c.channels, 8);
  const ClipDecoding decoded = decode_clip(bytes);
  EXPECT_EQ(decoded.clip, nullptr);
  EXPECT_NE(decoded.error.find(c.why), std::string::npos) << decoded.error;
  EXPECT_EQ(clip_problem(bytes), decoded.error);  // a check refuses it for the same reason
}

INSTANTIATE_TEST_SUITE_P(
    Clip, HostileWavs,
    ::testing::Values(
        HostileWav{"rate1Hz", 1, 1, 96'000, "sample rate of 1 Hz is out of range (4000 to"},
        HostileWav{"rate10Hz", 10, 1, 9'600, "sample rate of 10 Hz is out of range"},
        HostileWav{"rateJustTooLow", 3'999, 1, 1, "sample rate of 3999 Hz is out of range"},
        HostileWav{"rateTooHigh", 1'000'000, 1, 1, "sample rate of 1000000 Hz is out of range"},
        HostileWav{"elevenMinutes", 4'000, 1, 660, "it lasts 11 min 0 s; a clip lasts at most 10"},
        HostileWav{"nineChannels", 8'000, 9, 1, "it has 9 channels; a clip has 1 to 8"},
        HostileWav{"noSamples", 48'000, 1, 0, "holds no samples"}),
    [](const auto& info) { return std::string(info.param.name); });

// A chunk that claims more than the file holds is read for what it holds.
TEST(Clip, ADataChunkClaimingGigabytesIsReadForWhatItHolds) {
  std::vector<std::byte> bytes = wav_bytes(tone(480, 0.5f, 440.0f), 48'000, 1);
  for (int i = 0; i < 4; ++i) bytes[40 + i] = std::byte{0xF0};  // the data chunk's size
  const ClipDecoding decoded = decode_clip(bytes);
  ASSERT_TRUE(decoded.clip) << decoded.error;
  EXPECT_EQ(decoded.clip->samples.size(), 480u);
}

TEST(Clip, TheLowestRateAndTheLongestLengthStillLoad) {
  const std::vector<float> ten_minutes(std::size_t{600} * 4'000, 0.25f);
  const ClipDecoding decoded = decode_clip(wav_bytes(ten_minutes, 4'000, 1, 8));
  ASSERT_TRUE(decoded.clip) << decoded.error;
  EXPECT_NEAR(static_cast<double>(decoded.clip->samples.size()), 600.0 * 48'000, 1.0);
}

// A clip's decoded size (frames x channels x 4 bytes) is weighed before it is decoded: a WAV's
// from its data chunk, an Ogg's from the length its last page claims, so that a small file claiming
// minutes of 8-channel, 192 kHz sound costs neither the memory nor the time.
TEST(Clip, TheDecodedSizeIsWeighedAgainstItsBudgetBeforeDecoding) {
  // 0.05 s of 8 channels at 192 kHz: 9,600 frames, 300 KiB decoded.
  const std::vector<float> frames(std::size_t{9'600} * 8, 0.25f);
  const std::vector<std::byte> wav = wav_bytes(frames, 192'000, 8);
  const ClipDecoding exact = decode_clip(wav, 300 << 10);
  ASSERT_TRUE(exact.clip) << exact.error;
  EXPECT_EQ(exact.decoded_bytes, 300u << 10);
  const ClipDecoding over = decode_clip(wav, (300 << 10) - 1);
  EXPECT_EQ(over.clip, nullptr);
  EXPECT_TRUE(over.over_budget);
  EXPECT_NE(over.error.find("it decodes to 300 KiB (8 channels at 192000 Hz for 0 min 0 s); the "
                            "budget is 299.99 KiB"),
            std::string::npos)
      << over.error;

  ScratchFolder folder;
  const auto ogg = folder.path() / "claims.ogg";
  if (!test_support::write_ogg_claiming(ogg, 8, 192'000, std::int64_t{180} * 192'000))
    GTEST_SKIP() << "sox cannot write Ogg Vorbis here";
  const ClipDecoding claimed = load_clip_file(ogg);
  EXPECT_EQ(claimed.clip, nullptr);
  EXPECT_NE(claimed.error.find("it decodes to 1.02 GiB (8 channels at 192000 Hz for 3 min 0 s); "
                               "the budget is 256 MiB"),
            std::string::npos)
      << claimed.error;
}

struct BadClip {
  const char* name;
  std::string file;
  std::string bytes;  // empty: the file is not written at all
  const char* why;
};

class BadClips : public ::testing::TestWithParam<BadClip> {};

TEST_P(BadClips, AreReportedByNameAndGiveNoClip) {
  const BadClip& c = GetParam();
  ScratchFolder folder;
  if (!c.bytes.empty()) folder.write(c.file, c.bytes);
  std::vector<std::string> messages;
  ClipLibrary library(folder.path(), [&](std::string_view m) { messages.emplace_back(m); });

  EXPECT_EQ(library.load(c.file), nullptr);
  EXPECT_EQ(library.load(c.file), nullptr);  // known to fail: not reported twice

  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("'" + c.file + "'"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find(c.why), std::string::npos) << messages[0];
  EXPECT_NE(clip_file_problem(folder.path() / c.file).find(c.why), std::string::npos);
}

const BadClip kBadClips[] = {
    {"missing", "calls/hero.wav", "", "no such file"},
    {"truncatedWav", "hero.wav", "RIFF\x24\0\0\0WAVEfmt "s, "not a readable WAV"},
    {"damagedOgg", "hero.ogg", "OggS garbage that is no Vorbis stream", "not a readable Ogg"},
    {"neither", "hero.wav", "hello, I am text", "neither a WAV nor an Ogg"},
};
INSTANTIATE_TEST_SUITE_P(ClipLibrary, BadClips, ::testing::ValuesIn(kBadClips),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder or a pipe by a clip's name is said to be what it is; the pipe is never waited on.
TEST(ClipLibrary, AFolderOrAPipeIsNotARegularFile) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.path() / "folder.wav");
  ASSERT_EQ(::mkfifo((folder.path() / "pipe.wav").c_str(), 0600), 0);
  std::vector<std::string> messages;
  ClipLibrary library(folder.path(), [&](std::string_view m) { messages.emplace_back(m); });
  for (const auto& [file, kind] :
       {std::pair{"folder.wav", "(a folder)"}, {"pipe.wav", "(a pipe)"}}) {
    messages.clear();
    EXPECT_EQ(library.load(file), nullptr) << file;
    ASSERT_EQ(messages.size(), 1u) << file;
    EXPECT_NE(messages[0].find("not a regular file "s + kind), std::string::npos) << messages[0];
  }
}

TEST(ClipLibrary, RefusesPathsThatLeaveTheFolder) {
  ScratchFolder root;
  const auto clip = wav_bytes(tone(480, 0.5f, 440.0f), 48'000, 1);
  root.write("outside.wav", clip);  // real and loadable: only the path rule keeps it out
  root.write("clips/inside.wav", clip);
  std::vector<std::string> messages;
  ClipLibrary library(root.path() / "clips", [&](std::string_view m) { messages.emplace_back(m); });

  const std::string absolute = (root.path() / "outside.wav").string();
  for (const std::string path :
       {"../outside.wav", "sub/../../outside.wav", absolute.c_str(), ".", "sub/.."}) {
    messages.clear();
    EXPECT_EQ(library.load(path), nullptr) << path;
    ASSERT_EQ(messages.size(), 1u) << path;
    EXPECT_NE(messages[0].find("refused"), std::string::npos) << messages[0];
  }
  // Climbing down and up again without leaving is fine, and is the same clip.
  EXPECT_NE(library.load("inside.wav"), nullptr);
  EXPECT_EQ(library.load("sub/../inside.wav"), library.load("./inside.wav"));
}

TEST(ClipLibrary, CachesByPathUntilNobodyHoldsTheClip) {
  ScratchFolder folder;
  const auto file = folder.write("beep.wav", wav_bytes(tone(480, 0.5f, 440.0f), 48'000, 1));
  ClipLibrary library(folder.path(), nullptr);

  std::shared_ptr<const Clip> held = library.load("beep.wav");
  ASSERT_NE(held, nullptr);
  std::filesystem::remove(file);
  EXPECT_EQ(library.load("beep.wav"), held);  // from the cache, not the (gone) file

  library.drop_unused();
  EXPECT_EQ(library.load("beep.wav"), held);  // still held by someone: kept
  held.reset();
  library.drop_unused();
  EXPECT_EQ(library.load("beep.wav"), nullptr);  // dropped, and the file is gone
}

// An installed copy holds the made clips as .ogg under the names the scenes give as .wav: each
// folder is asked for both names before the next folder, so an author's own clip still comes
// first, and a name that is not a WAV's has no other.
TEST(ClipFolders, AWavNameFindsItsOggInTheSameFolderFirst) {
  ScratchFolder folder;
  for (const char* file : {"own/a.wav", "made/a.ogg", "made/b.ogg", "made/b.wav", "made/c.ogg",
                           "made/d.ogg", "own/d.ogg"})
    folder.write(file, std::string("x"));
  const std::vector<std::filesystem::path> folders{folder.path() / "own", folder.path() / "made"};
  struct Case {
    const char* clip;
    const char* file;  // below the temporary folder
  };
  const Case cases[] = {
      {"a.wav", "own/a.wav"},     // the author's own, before the made one
      {"b.wav", "made/b.wav"},    // both forms: the one named
      {"c.wav", "made/c.ogg"},    // only the compressed one
      {"d.wav", "own/d.ogg"},     // the author's own, compressed
      {"c.ogg", "made/c.ogg"},    // named as it is
      {"c.flac", "made/c.flac"},  // missing: the last folder, as named, for the message
      {"e.wav", "made/e.wav"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clip_file(folders, c.clip), folder.path() / c.file) << c.clip;
}

TEST(ClipLibrary, PlaysTheCompressedFormOfAWavName) {
  ScratchFolder folder;
  const auto file = folder.path() / "tone.ogg";
  const std::string command =
      "sox -n -r 48000 -c 1 '" + file.string() + "' synth 0.25 sine 440 vol 0.5 2>/dev/null";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "sox cannot write Ogg Vorbis here";
  std::vector<std::string> reports;
  ClipLibrary library(folder.path(), [&](std::string_view line) { reports.emplace_back(line); });
  const std::shared_ptr<const Clip> clip = library.load("tone.wav");
  ASSERT_NE(clip, nullptr) << (reports.empty() ? "" : reports.front());
  EXPECT_EQ(clip->samples.size(), 12'000u);
}

}  // namespace
}  // namespace toydeck::audio
