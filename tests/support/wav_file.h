// SPDX-License-Identifier: MIT
#pragma once
// A WAV file as a test reads it back: its format, and its samples when they are 16-bit PCM (what
// the clip generator and `toydeck run --wav` write).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace toydeck::test_support {

struct WavFile {
  int sample_rate = 0;
  int channels = 0;
  int bits = 0;
  std::uint32_t data_bytes = 0;  // the data chunk's size as the file has it
  double seconds = 0;
  double peak = 0;             // the loudest sample, of full scale (0..1)
  std::vector<float> samples;  // interleaved, of full scale: a 16-bit sample divided by 32768
};

// Nothing if `path` is no readable RIFF WAVE file with a format and a data chunk.
std::optional<WavFile> read_wav(const std::filesystem::path& path);

}  // namespace toydeck::test_support
