// SPDX-License-Identifier: MIT
// The device output with SDL's drivers that need no sound card (dummy, and disk, which writes the
// device's stream to a file) and with no driver at all, as on a machine without sound.
#include "platform/sdl/sdl_audio_output.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_format.h"
#include "tests/audio/test_clips.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::platform {
namespace {

using test_support::ScratchFolder;

class DriverScope {
 public:
  explicit DriverScope(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  ~DriverScope() { unsetenv("SDL_AUDIODRIVER"); }
};

std::vector<float> read_floats(const std::filesystem::path& file) {
  std::vector<float> samples(std::filesystem::file_size(file) / sizeof(float));
  std::ifstream(file, std::ios::binary)
      .read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
  return samples;
}

TEST(SdlAudioOutput, APlayReachesTheDeviceOnce) {
  DriverScope disk("disk");
  SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);  // its banner
  ScratchFolder folder;
  const auto stream_file = folder.path() / "device.raw";
  setenv("SDL_DISKAUDIOFILE", stream_file.c_str(), 1);
  folder.write("beep.wav", audio::testing::wav_bytes(audio::testing::tone(2'400, 0.5f, 440.0f),
                                                     audio::kSampleRate, 1));
  {
    SdlAudioOutput output({folder.path()}, nullptr);
    ASSERT_TRUE(output.has_device()) << output.device_message();
    const VoiceId beep = output.add_voice({.clip = "beep.wav"});
    output.play(beep, 0);
    output.play(beep, 0);
    output.end_frame(0);
    // The driver writes one buffer per buffer's duration; wait for 0.2 s of stream.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::filesystem::file_size(stream_file) < 9'600 * sizeof(float) &&
           std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  unsetenv("SDL_DISKAUDIOFILE");
  const std::vector<float> stream = read_floats(stream_file);
  EXPECT_EQ(audio::testing::onsets(stream).size(), 1u);
  EXPECT_NEAR(audio::testing::peak(stream), 0.5f, 0.01f);
}

TEST(SdlAudioOutput, MixesInTheDeviceCallbackWhileScenesComeAndGo) {
  DriverScope dummy("dummy");
  ScratchFolder folder;
  folder.write("beep.wav", audio::testing::wav_bytes(audio::testing::tone(2'400, 0.5f, 440.0f),
                                                     audio::kSampleRate, 1));
  std::vector<std::string> reports;
  SdlAudioOutput output({folder.path()}, [&](std::string_view m) { reports.emplace_back(m); });
  ASSERT_TRUE(output.has_device()) << output.device_message();
  EXPECT_GT(output.buffer_frames(), 0);
  EXPECT_NE(output.device_message().find("-frame buffer"), std::string::npos)
      << output.device_message();

  for (int scene = 0; scene < 5; ++scene) {
    const VoiceId beep = output.add_voice({.clip = "beep.wav"});
    const VoiceId hum = output.add_voice({.clip = "beep.wav", .volume = 0.5f, .loop = true});
    EXPECT_EQ(beep, 0);
    for (int frame = 0; frame < 6; ++frame) {
      output.play(beep, 0);
      output.play(hum, 0);
      output.end_frame(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    output.clear_voices(0);
    output.end_frame(0);
  }
  EXPECT_TRUE(reports.empty());
}

// The device's thread is held while nothing sounds and let go in the frame that plays; once the
// clip has ended (the callback renders it in real time) it is held again.
TEST(SdlAudioOutput, HoldsTheDeviceWhileNothingSounds) {
  DriverScope dummy("dummy");
  ScratchFolder folder;
  folder.write("beep.wav", audio::testing::wav_bytes(audio::testing::tone(480, 0.5f, 440.0f),
                                                     audio::kSampleRate, 1));
  SdlAudioOutput output({folder.path()}, nullptr);
  ASSERT_TRUE(output.has_device()) << output.device_message();
  const VoiceId beep = output.add_voice({.clip = "beep.wav"});
  const auto frames_until_held = [&] {
    for (int frame = 0; frame < 1'000; ++frame) {
      output.end_frame(0);
      if (output.parked()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  };
  ASSERT_TRUE(frames_until_held());
  for (int round = 0; round < 3; ++round) {
    output.play(beep, 0);
    output.end_frame(0);
    EXPECT_FALSE(output.parked()) << "round " << round;
    EXPECT_TRUE(frames_until_held()) << "round " << round;
  }
  output.end_frame(0);
  EXPECT_TRUE(output.parked());
}  // closing the output lets the device go before it closes it: no hang

// What the device writes, held between the plays: each play sounds once, whole, and the stream
// holds nothing else (a hold or a resume that clicked would show as an onset of its own). The
// device writes nothing while held, so the beeps come a block of silence apart.
TEST(SdlAudioOutput, PlaysBetweenHoldsSoundWholeAndAlone) {
  DriverScope disk("disk");
  SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  ScratchFolder folder;
  const auto stream_file = folder.path() / "device.raw";
  setenv("SDL_DISKAUDIOFILE", stream_file.c_str(), 1);
  folder.write("beep.wav", audio::testing::wav_bytes(audio::testing::tone(960, 0.5f, 440.0f),
                                                     audio::kSampleRate, 1));
  int holds = 0;
  {
    SdlAudioOutput output({folder.path()}, nullptr);
    ASSERT_TRUE(output.has_device()) << output.device_message();
    const VoiceId beep = output.add_voice({.clip = "beep.wav"});
    for (int play = 0; play < 3; ++play) {
      for (int frame = 0; frame < 2'000 && !output.parked(); ++frame) {
        output.end_frame(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      holds += output.parked() ? 1 : 0;
      output.play(beep, 0);
      output.end_frame(0);
    }
    for (int frame = 0; frame < 2'000 && !output.parked(); ++frame) {
      output.end_frame(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  unsetenv("SDL_DISKAUDIOFILE");
  EXPECT_EQ(holds, 3);
  const std::vector<float> stream = read_floats(stream_file);
  EXPECT_EQ(audio::testing::onsets(stream, 0.01f, 64).size(), 3u);
  EXPECT_NEAR(audio::testing::peak(stream), 0.5f, 0.01f);
  std::size_t sounding = 0;
  for (float s : stream) sounding += std::abs(s) > 1e-4f ? 1 : 0;
  EXPECT_GE(sounding, 3u * 900u) << "each beep whole";
}

// A scene's clips are decoded behind it: a voice plays its clip as soon as it is asked to (the
// play waits for its clip), the others get theirs within a few frames, the voices of one clip
// share it, a broken clip is reported when it is tried, and a scene that ends drops the rest.
TEST(SdlAudioOutput, DecodesClipsBehindTheSceneAndAFirstPlayWaitsForItsClip) {
  DriverScope dummy("dummy");
  ScratchFolder folder;
  constexpr int kClips = 60;
  for (int i = 0; i < kClips; ++i)
    folder.write("c" + std::to_string(i) + ".wav",
                 audio::testing::wav_bytes(audio::testing::tone(480 * (i + 1), 0.5f, 440.0f),
                                           audio::kSampleRate, 1));
  folder.write("broken.wav", std::string("RIFF, and nothing more"));
  std::vector<std::string> reports;
  SdlAudioOutput output({folder.path()}, [&](std::string_view m) { reports.emplace_back(m); });
  ASSERT_TRUE(output.has_device()) << output.device_message();

  for (int scene = 0; scene < 2; ++scene) {
    std::vector<VoiceId> voices;
    for (int i = 0; i < kClips; ++i)
      voices.push_back(output.add_voice({.clip = "c" + std::to_string(i) + ".wav"}));
    const VoiceId twin = output.add_voice({.clip = "c7.wav"});
    const VoiceId broken = output.add_voice({.clip = "broken.wav"});
    output.play(voices.back(), 0);
    EXPECT_EQ(output.length(voices.back()), kClips * 10'000)
        << "the last clip asked for, put first";
    for (int frame = 0; frame < 500 && output.length(voices[kClips - 2]) == 0; ++frame) {
      run_inline_workers();  // the frame loop's turn, for a decoder without a thread
      output.end_frame(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    output.play(broken, 0);
    output.end_frame(0);
    for (int i = 0; i < kClips; ++i) EXPECT_EQ(output.length(voices[i]), (i + 1) * 10'000) << i;
    EXPECT_EQ(output.length(twin), 80'000);
    EXPECT_EQ(output.length(broken), 0);
    ASSERT_FALSE(reports.empty());
    for (const std::string& r : reports) EXPECT_NE(r.find("broken.wav"), std::string::npos) << r;
    output.clear_voices(0);
    output.end_frame(0);
  }
  // A scene left before its clips came: nothing of it is attached to the next scene's voices.
  for (int i = 0; i < kClips; ++i) output.forget_clip("c" + std::to_string(i) + ".wav");
  for (int i = 0; i < kClips; ++i) output.add_voice({.clip = "c" + std::to_string(i) + ".wav"});
  output.clear_voices(0);
  const VoiceId only = output.add_voice({.clip = "c3.wav"});
  output.play(only, 0);
  EXPECT_EQ(output.length(only), 40'000);
}

TEST(SdlAudioOutput, WithoutADeviceSaysWhyAndStaysSilent) {
  DriverScope none("no-such-audio-driver");
  ScratchFolder folder;
  SdlAudioOutput output({folder.path()}, nullptr);
  EXPECT_FALSE(output.has_device());
  EXPECT_NE(output.device_message().find("no sound"), std::string::npos) << output.device_message();

  EXPECT_EQ(output.add_voice({.clip = "beep.wav"}), 0);
  EXPECT_EQ(output.add_voice({.clip = "beep.wav"}), 1);
  output.play(0, 0);
  output.set_master_volume(0.5f);
  output.end_frame(16'667);
  output.clear_voices(0);
  EXPECT_EQ(output.add_voice({}), 0);
}

}  // namespace
}  // namespace toydeck::platform
