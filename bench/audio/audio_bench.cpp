// SPDX-License-Identifier: MIT
// The audio callback's cost against its budget (256 frames at 48 kHz: 5.33 ms), and the cost
// of loading a scene's clips.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/mixer.h"

namespace toydeck::audio {
namespace {

constexpr int kBufferFrames = 256;
constexpr double kBudgetMicros = 1e6 * kBufferFrames / kSampleRate;  // 5.33 ms

std::vector<float> tone(std::size_t frames, double hz, int rate) {
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    samples[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hz * i / rate));
  }
  return samples;
}

// 16 voices all sounding at once, the worst the scenes ask for (a gun card's call, line and
// loop over a belt's title calls and voice lines), each restarted every callback at a new
// offset so starts inside a block are part of the cost.
void MixerRender16Voices(benchmark::State& state) {
  Mixer mixer;
  std::vector<VoiceId> voices;
  for (int v = 0; v < 16; ++v) {
    auto clip = std::make_shared<const Clip>(
        Clip::from_float(tone(96'000 + 4'801 * v, 200.0 + 37 * v, kSampleRate)));
    voices.push_back(mixer.add_voice(std::move(clip), 0.7f, /*loop=*/true));
    mixer.play(voices.back(), kPlayNow);
  }
  mixer.flush();
  std::vector<float> out(kBufferFrames);
  std::int64_t rendered = 0;
  double total_seconds = 0;
  for (auto _ : state) {
    mixer.play(voices[static_cast<std::size_t>(rendered / kBufferFrames) % voices.size()],
               rendered + 100);
    mixer.flush();
    const auto start = std::chrono::steady_clock::now();
    mixer.render(out);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(out.data());
    state.SetIterationTime(took.count());
    total_seconds += took.count();
    rendered += kBufferFrames;
  }
  const double micros_per_callback = 1e6 * total_seconds / static_cast<double>(state.iterations());
  state.counters["budget_percent"] = 100.0 * micros_per_callback / kBudgetMicros;
}
BENCHMARK(MixerRender16Voices)->UseManualTime()->Unit(benchmark::kMicrosecond);

void put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i)));
}

// A 1.5 s, 16-bit mono WAV: the shape of a spoken voice line.
void write_voice_line(const std::filesystem::path& file, int index, int rate) {
  const std::vector<float> samples =
      tone(static_cast<std::size_t>(rate) * 3 / 2, 150.0 + index, rate);
  std::ofstream out(file, std::ios::binary);
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  put(out, 36 + data_bytes, 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);
  put(out, 1, 2);
  put(out, 1, 2);
  put(out, rate, 4);
  put(out, rate * 2, 4);
  put(out, 2, 2);
  put(out, 16, 2);
  out.write("data", 4);
  put(out, data_bytes, 4);
  for (float s : samples) put(out, static_cast<std::uint32_t>(std::lround(s * 32767)), 2);
}

// The clips of one scene loaded into an empty library: what entering a device scene costs. At
// 22050 Hz (espeak-ng's rate) each clip is resampled; at 48 kHz it is only converted.
void LoadClips(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const auto rate = static_cast<int>(state.range(1));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("toydeck-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (int i = 0; i < count; ++i) write_voice_line(folder / (std::to_string(i) + ".wav"), i, rate);
  for (auto _ : state) {
    ClipLibrary library(folder, nullptr);
    for (int i = 0; i < count; ++i)
      benchmark::DoNotOptimize(library.load(std::to_string(i) + ".wav"));
  }
  state.SetItemsProcessed(state.iterations() * count);  // clips per second
  std::filesystem::remove_all(folder);
}
BENCHMARK(LoadClips)
    ->ArgNames({"clips", "rate"})
    ->Args({16, 22'050})
    ->Args({254, 22'050})
    ->Args({254, 44'100})
    ->Args({254, 48'000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace toydeck::audio
