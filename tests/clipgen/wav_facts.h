// SPDX-License-Identifier: MIT
#pragma once
// What a test needs to know of a made clip: its format, length, loudest sample and samples.
#include <filesystem>
#include <optional>
#include <vector>

namespace toydeck::clipgen::testing {

struct WavFacts {
  int sample_rate = 0;
  int channels = 0;
  int bits = 0;
  double seconds = 0;
  double peak = 0;             // of full scale, 0..1 (16-bit PCM only)
  std::vector<float> samples;  // interleaved, of full scale
};

// Nothing if `path` is no readable RIFF WAVE file.
std::optional<WavFacts> read_wav(const std::filesystem::path& path);

}  // namespace toydeck::clipgen::testing
