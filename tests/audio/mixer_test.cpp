// SPDX-License-Identifier: MIT
// The mixer on its own: exact starts and restarts, loops, volumes, the limiter, and the
// lifetime of clip data across clear_voices.
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "tests/audio/test_clips.h"

namespace toydeck::audio {
namespace {

std::shared_ptr<const Clip> clip_of(std::vector<float> samples) {
  return std::make_shared<const Clip>(Clip::from_float(samples));
}

// Small distinct values, well under the limiter's ceiling, so the output can be compared exactly.
std::vector<float> ramp(int length) {
  std::vector<float> samples;
  for (int i = 0; i < length; ++i) samples.push_back(static_cast<float>(i + 1) / 2048.0f);
  return samples;
}

std::vector<float> render(Mixer& mixer, std::size_t total, std::size_t block) {
  mixer.flush();
  std::vector<float> out(total);
  for (std::size_t at = 0; at < total; at += block) {
    mixer.render(std::span<float>(out).subspan(at, std::min(block, total - at)));
  }
  return out;
}

// What `clip` gives when started at each of `starts` in turn (a later start cuts the earlier).
std::vector<float> expected(const std::vector<float>& clip, std::vector<std::size_t> starts,
                            std::size_t total) {
  std::vector<float> out(total, 0.0f);
  for (std::size_t s = 0; s < starts.size(); ++s) {
    const std::size_t end = s + 1 < starts.size() ? starts[s + 1] : total;
    for (std::size_t i = starts[s]; i < end && i - starts[s] < clip.size(); ++i) {
      out[i] = clip[i - starts[s]];
    }
  }
  return out;
}

class BlockSizes : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BlockSizes, PlayStartsAndRestartsAtTheExactSample) {
  Mixer mixer;
  const std::vector<float> clip = ramp(200);
  const VoiceId voice = mixer.add_voice(clip_of(clip), 1.0f, false);
  mixer.play(voice, 100);
  mixer.play(voice, 100);  // the same sample again: heard once
  mixer.flush();
  std::vector<float> out = render(mixer, 256, GetParam());
  mixer.play(voice, 300);  // restarts the clip while it plays
  const std::vector<float> rest = render(mixer, 344, GetParam());
  out.insert(out.end(), rest.begin(), rest.end());
  EXPECT_EQ(out, expected(clip, {100, 300}, 600));
}

INSTANTIATE_TEST_SUITE_P(Mixer, BlockSizes, ::testing::Values(1, 37, 100, 256, 1024));

// The offline output renders each frame up to its end, which is where the next frame's plays
// start: a play still waiting when the next one comes must sound all the same, for its frame,
// and be cut there by a fade while the new play starts at its own sample.
TEST_P(BlockSizes, APlayWaitingAtTheEndOfTheRenderSoundsBeforeTheNext) {
  Mixer mixer;
  const std::vector<float> clip = ramp(400);
  const VoiceId voice = mixer.add_voice(clip_of(clip), 1.0f, false);
  mixer.play(voice, 100);
  std::vector<float> out = render(mixer, 100, GetParam());  // up to the play's own sample
  mixer.play(voice, 150);
  const std::vector<float> rest = render(mixer, 500, GetParam());
  out.insert(out.end(), rest.begin(), rest.end());

  std::vector<float> want = expected(clip, {100, 150}, 600);
  for (int k = 0; k < kCutFadeSamples; ++k) {  // the first play, fading from where it was cut
    want[150 + k] += clip[50 + k] * static_cast<float>(kCutFadeSamples - 1 - k) / kCutFadeSamples;
  }
  for (std::size_t i = 0; i < want.size(); ++i) ASSERT_NEAR(out[i], want[i], 1e-6f) << i;
}

// A loud tone cut mid-wave by a restart: no step between two samples is larger than the tone's
// own largest step, where a hard cut jumps by nearly its full height.
TEST(Mixer, ARestartFadesTheCutSoundInsteadOfClicking) {
  Mixer mixer;
  std::vector<float> tone = testing::tone(4'800, 0.5f, 300.0f);
  for (int i = 0; i < 240; ++i) tone[static_cast<std::size_t>(i)] *= static_cast<float>(i) / 240;
  const VoiceId voice = mixer.add_voice(clip_of(tone), 1.0f, false);
  mixer.play(voice, 0);
  mixer.flush();
  std::vector<float> out = render(mixer, 1'000, 256);
  for (const std::int64_t at : {1'000, 1'040, 1'077}) mixer.play(voice, at);
  const std::vector<float> rest = render(mixer, 2'000, 256);
  out.insert(out.end(), rest.begin(), rest.end());

  const auto largest_step = [](std::span<const float> samples) {
    float most = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
      most = std::max(most, std::abs(samples[i] - samples[i - 1]));
    return most;
  };
  EXPECT_LE(largest_step(out), largest_step(tone) + 1e-4f);
}

TEST(Mixer, PlayNowStartsAtTheNextRenderedSample) {
  Mixer mixer;
  const std::vector<float> clip = ramp(50);
  const VoiceId voice = mixer.add_voice(clip_of(clip), 1.0f, false);
  render(mixer, 64, 64);
  mixer.play(voice, kPlayNow);
  mixer.play(voice, kPlayNow);
  EXPECT_EQ(render(mixer, 64, 64), expected(clip, {0}, 64));
}

TEST(Mixer, LoopingVoiceWrapsAndOneShotStops) {
  for (const bool loop : {false, true}) {
    Mixer mixer;
    const std::vector<float> clip = ramp(100);
    mixer.play(mixer.add_voice(clip_of(clip), 1.0f, loop), 0);
    const std::vector<float> out = render(mixer, 350, 64);
    for (std::size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i], loop || i < 100 ? clip[i % 100] : 0.0f) << "loop " << loop << " at " << i;
    }
  }
}

TEST(Mixer, VoicesSoundTogetherScaledByVoiceAndMasterVolume) {
  Mixer mixer;
  const std::vector<float> a = ramp(64);
  const std::vector<float> b(64, 0.25f);
  mixer.play(mixer.add_voice(clip_of(a), 0.5f, false), 0);
  mixer.play(mixer.add_voice(clip_of(b), 1.0f, false), 16);
  mixer.set_master_volume(0.5f);
  const std::vector<float> out = render(mixer, 80, 80);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float from_a = i < 64 ? a[i] * 0.5f : 0.0f;
    const float from_b = i >= 16 ? b[i - 16] : 0.0f;
    ASSERT_FLOAT_EQ(out[i], 0.5f * (from_a + from_b)) << i;
  }
}

TEST(Mixer, TenFullScaleVoicesStayInRangeWithTheirShapeKept) {
  Mixer mixer;
  const std::vector<float> sine = testing::tone(48'000, 1.0f, 440.0f);
  for (int v = 0; v < 10; ++v) mixer.play(mixer.add_voice(clip_of(sine), 1.0f, false), 0);
  const std::vector<float> out = render(mixer, sine.size(), 256);

  EXPECT_LE(testing::peak(out), 1.0f);
  // Past the first cycles the limiter holds a nearly steady gain: the output is the sine scaled,
  // not a clipped square. Fit out ~ gain * sine and measure what is left over.
  double cross = 0, energy = 0;
  for (std::size_t i = 480; i < out.size(); ++i) {
    cross += out[i] * sine[i];
    energy += sine[i] * sine[i];
  }
  const double gain = cross / energy;
  double residual = 0;
  for (std::size_t i = 480; i < out.size(); ++i) residual += std::pow(out[i] - gain * sine[i], 2);
  EXPECT_GT(gain, 0.9);  // loud, just not past full scale
  EXPECT_LT(std::sqrt(residual / energy) / gain, 0.01);
}

// Twenty loud voices coming in within a few milliseconds, as a reading of ten cards does: the
// limiter is already turning down when each wave's top arrives, so the mix touches the ceiling
// at single samples and is never held flat there, whatever the block size.
TEST_P(BlockSizes, ManyVoicesStartingTogetherNeverHoldTheCeiling) {
  Mixer mixer;
  for (int v = 0; v < 20; ++v) {
    const float frequency = 180.0f + 37.0f * static_cast<float>(v);
    mixer.play(mixer.add_voice(clip_of(testing::tone(9'600, 0.7f, frequency)), 1.0f, false),
               100 + 13 * v);
  }
  const std::vector<float> out = render(mixer, 12'000, GetParam());

  EXPECT_LE(testing::peak(out), PeakLimiter::kCeiling);
  EXPECT_GT(testing::peak(out), PeakLimiter::kCeiling - 0.01f);
  int run = 0, longest = 0;
  for (const float s : out) {
    run = std::abs(s) >= PeakLimiter::kCeiling - 1e-4f ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_LT(longest, 3);
}

// Loud bursts every 100 ms over a steady tone, as many cards read at once make: the limiter turns
// down for each burst, but does not leap back up between them. Within any 150 ms its gain rises
// by less than 3 dB; a 150 ms release alone rose by nearly 8 dB there, heard as pumping.
TEST(Mixer, DenseLimitingDoesNotPump) {
  Mixer limited, unlimited;
  unlimited.set_limiter(false);
  std::vector<float> bursts(48'000, 0.0f);
  const std::vector<float> burst = testing::tone(960, 0.9f, 500.0f);
  for (std::size_t at = 0; at + burst.size() <= bursts.size(); at += 4'800)
    std::copy(burst.begin(), burst.end(), bursts.begin() + static_cast<std::ptrdiff_t>(at));
  for (Mixer* mixer : {&limited, &unlimited}) {  // the bursts at 3.6: some 12 dB too loud
    mixer->play(mixer->add_voice(clip_of(testing::tone(48'000, 0.6f, 220.0f)), 1.0f, false), 0);
    mixer->play(mixer->add_voice(clip_of(bursts), 4.0f, false), 0);
  }
  const std::vector<float> out = render(limited, 48'000, 256);
  const std::vector<float> in = render(unlimited, 48'000, 256);

  std::vector<float> gain(out.size(), 1.0f);  // exact where the mix is not near silence
  for (std::size_t i = 1; i < out.size(); ++i)
    gain[i] = std::abs(in[i]) > 0.05f ? out[i] / in[i] : gain[i - 1];
  float most_rise = 1.0f;
  for (std::size_t i = 0; i < gain.size(); i += 48) {
    for (std::size_t j = i; j < std::min(gain.size(), i + 7'200); j += 48)
      most_rise = std::max(most_rise, gain[j] / gain[i]);
  }
  EXPECT_LT(20 * std::log10(most_rise), 3.0f);
  EXPECT_LE(testing::peak(out), PeakLimiter::kCeiling);
}

TEST(Mixer, ClearFadesEveryVoiceOutAndKeepsClipsUntilRenderHasLetGo) {
  Mixer mixer;
  auto clip = clip_of(std::vector<float>(64, 0.25f));
  const std::weak_ptr<const Clip> watched = clip;
  mixer.play(mixer.add_voice(std::move(clip), 1.0f, /*loop=*/true), 0);
  render(mixer, 100, 100);

  mixer.clear_voices();
  mixer.flush();
  EXPECT_FALSE(mixer.release_retired());  // render() has not taken the clear: may still read
  EXPECT_FALSE(watched.expired());
  // The loop fades out from where it was, along a straight ramp, then is silent; the clip is
  // kept until the fade is over.
  const std::vector<float> fade = render(mixer, 100, 100);
  EXPECT_FALSE(mixer.release_retired()) << "the fade still reads the clip";
  EXPECT_FALSE(watched.expired());
  std::vector<float> heard = fade;
  const std::vector<float> rest = render(mixer, kCutFadeSamples, kCutFadeSamples);
  heard.insert(heard.end(), rest.begin(), rest.end());
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const float weight =
        i < kCutFadeSamples ? static_cast<float>(kCutFadeSamples - 1 - i) / kCutFadeSamples : 0;
    ASSERT_NEAR(heard[i], 0.25f * weight, 1e-6f) << i;
  }
  EXPECT_TRUE(mixer.release_retired());
  EXPECT_TRUE(watched.expired());

  // The ids start again, and ids nobody was given are ignored.
  EXPECT_EQ(mixer.add_voice(clip_of(ramp(8)), 1.0f, false), 0);
  mixer.play(-1, 0);
  mixer.play(1, 0);
  mixer.play(5000, 0);
  EXPECT_EQ(render(mixer, 8, 8), std::vector<float>(8, 0.0f));
}

TEST(Mixer, CommandsBeyondAFullQueueWaitForTheNextFlushInOrder) {
  Mixer mixer;
  const std::vector<float> clip = ramp(16);
  const VoiceId voice = mixer.add_voice(clip_of(clip), 1.0f, false);
  for (std::size_t i = 0; i + 1 < Mixer::CommandQueue::capacity(); ++i) {
    mixer.set_master_volume(static_cast<float>(i));
  }
  mixer.set_master_volume(0.5f);
  mixer.play(voice, 0);
  mixer.flush();
  EXPECT_EQ(mixer.backlog(), 2u);  // the voice's own command went first
  mixer.render({});
  std::vector<float> out = render(mixer, 16, 16);
  EXPECT_EQ(mixer.backlog(), 0u);
  for (std::size_t i = 0; i < clip.size(); ++i) ASSERT_FLOAT_EQ(out[i], 0.5f * clip[i]) << i;
}

// Scenes come and go on the frame thread while the audio thread renders. A clip freed while a
// voice still read it shows up under AddressSanitizer; a data race under ThreadSanitizer.
TEST(Mixer, ScenesChangeWhileTheAudioThreadRenders) {
  Mixer mixer;
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> block(256);
    while (!done.load()) {
      mixer.render(block);
      std::this_thread::yield();
    }
  });
  std::vector<std::weak_ptr<const Clip>> clips;
  for (int scene = 0; scene < 200; ++scene) {
    for (int v = 0; v < 16; ++v) {
      auto clip = clip_of(ramp(512 + v));
      clips.push_back(clip);
      mixer.play(mixer.add_voice(std::move(clip), 1.0f, v % 2 == 0), kPlayNow);
    }
    mixer.flush();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    mixer.clear_voices();
    mixer.flush();
    mixer.release_retired();
  }
  done.store(true);
  audio.join();
  mixer.flush();
  std::vector<float> past_the_fades(kCutFadeSamples);
  mixer.render(past_the_fades);
  mixer.release_retired();
  for (const auto& clip : clips) ASSERT_TRUE(clip.expired());  // and none is kept for ever
}

// A device that stops calling render() while the mixer is at rest, and calls it again once a
// command comes, hears exactly what one that never stopped hears, less the silence it skipped:
// at rest means no voice sounds, none waits, no cut fades and the limiter has recovered, so
// skipping a block changes nothing that follows. Loud voices make the limiter work, restarts
// and a clear leave fading tails, a loop keeps sounding.
TEST(Mixer, ADeviceHeldWhileAtRestHearsTheSameStream) {
  // Loud voices turn the limiter down, and it takes about 1.5 s (300 blocks) to come back.
  enum class Act { Loud, Soft, Restart, Loop, Clear };
  const std::vector<std::pair<int, Act>> script = {
      {2, Act::Soft},   {30, Act::Loud},   {31, Act::Restart}, {400, Act::Loud},   {401, Act::Loud},
      {700, Act::Loop}, {705, Act::Clear}, {706, Act::Soft},   {710, Act::Restart}};
  constexpr int kFrames = 1100;
  constexpr std::size_t kBlock = 256;
  const auto loud = clip_of(testing::tone(2'400, 0.9f, 220.0f));
  struct Device {
    Mixer mixer;
    VoiceId a = 0, b = 0, soft = 0, hum = 0;
    std::vector<float> heard;
    std::vector<bool> held;  // per frame: at rest before its block
  };
  const auto run = [&](Device& d, bool hold) {
    const auto set_up = [&] {
      d.a = d.mixer.add_voice(loud, 1.0f, false);
      d.b = d.mixer.add_voice(loud, 0.8f, false);
      d.soft = d.mixer.add_voice(loud, 0.2f, false);
      d.hum = d.mixer.add_voice(loud, 0.3f, true);
    };
    set_up();
    for (int frame = 0; frame < kFrames; ++frame) {
      for (const auto& [at, act] : script) {
        if (at != frame) continue;
        if (act == Act::Loud) d.mixer.play(d.a, kPlayNow), d.mixer.play(d.b, kPlayNow);
        if (act == Act::Soft) d.mixer.play(d.soft, kPlayNow);
        if (act == Act::Restart) d.mixer.play(d.a, kPlayNow);
        if (act == Act::Loop) d.mixer.play(d.hum, kPlayNow);
        if (act == Act::Clear) d.mixer.clear_voices(), set_up();
      }
      d.mixer.flush();
      d.held.push_back(d.mixer.at_rest());
      if (hold && d.held.back()) continue;
      std::vector<float> block(kBlock);
      d.mixer.render(block);
      d.heard.insert(d.heard.end(), block.begin(), block.end());
    }
  };
  Device running, held;
  run(running, false);
  run(held, true);

  ASSERT_EQ(running.held, held.held);
  std::vector<float> without_rests;
  int rests = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    const auto block = running.heard.begin() + static_cast<std::ptrdiff_t>(frame * kBlock);
    if (running.held[static_cast<std::size_t>(frame)]) {
      ++rests;
      ASSERT_TRUE(std::all_of(block, block + kBlock, [](float s) { return s == 0.0f; }))
          << "frame " << frame << " was at rest but not silent";
    } else {
      without_rests.insert(without_rests.end(), block, block + kBlock);
    }
  }
  EXPECT_GT(rests, 200);  // it did rest, between the sounds and before the first
  EXPECT_EQ(held.heard, without_rests);
}

}  // namespace
}  // namespace toydeck::audio
