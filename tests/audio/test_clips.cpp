// SPDX-License-Identifier: MIT
#include "tests/audio/test_clips.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace toydeck::audio::testing {
namespace {

// Synthesizes clips as WAV bytes and measures the sound that comes out of a mix. The `put`
// overloads append numbers low byte first and four-character tags, and `wav_bytes` lays out header
// and samples with them in file order. `onsets` and `peak` work on plain float samples, whatever
// produced them.
void put(std::vector<std::byte>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::byte>(value >> (8 * i)));
}
void put(std::vector<std::byte>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(tag[i]));
}

}  // namespace

std::vector<float> tone(int frames, float amplitude, float hz, int rate) {
  std::vector<float> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    samples[static_cast<std::size_t>(i)] =
        amplitude * static_cast<float>(std::cos(2 * std::numbers::pi * hz * i / rate));
  }
  return samples;
}

std::vector<std::byte> wav_bytes(std::span<const float> interleaved, int rate, int channels,
                                 int bits, bool is_float) {
  const int bytes_per_sample = bits / 8;
  const auto data_bytes = static_cast<std::uint32_t>(interleaved.size()) * bytes_per_sample;
  std::vector<std::byte> out;
  put(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36. 4,800 mono
  // 16-bit samples give 9,636.
  put(out, 36 + data_bytes, 4);
  put(out, "WAVE");
  put(out, "fmt ");
  put(out, 16, 4);
  put(out, is_float ? 3 : 1, 2);
  put(out, static_cast<std::uint32_t>(channels), 2);
  put(out, static_cast<std::uint32_t>(rate), 4);
  put(out, static_cast<std::uint32_t>(rate * channels * bytes_per_sample), 4);
  put(out, static_cast<std::uint32_t>(channels * bytes_per_sample), 2);
  put(out, static_cast<std::uint32_t>(bits), 2);
  put(out, "data");
  put(out, data_bytes, 4);
  for (float sample : interleaved) {
    if (is_float) {
      std::uint32_t raw;
      std::memcpy(&raw, &sample, 4);
      put(out, raw, 4);
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned around 128: -1 becomes 1, 0 becomes 128 and 1 becomes 255.
      put(out, static_cast<std::uint32_t>(std::lround(sample * 127.0f) + 128), 1);
    } else {
      // Full scale is 32,767 at 16 bits, so 0.5 is stored as 16,384. The cast keeps a negative
      // value's two's complement, of which `put` writes the low bytes.
      const double full = std::ldexp(1.0, bits - 1) - 1;
      put(out, static_cast<std::uint32_t>(std::lround(sample * full)), bytes_per_sample);
    }
  }
  return out;
}

std::vector<std::int64_t> onsets(std::span<const float> samples, float threshold,
                                 std::int64_t gap) {
  std::vector<std::int64_t> found;
  // Starts just over a gap before sample 0, so a sound at the very beginning counts as an onset.
  std::int64_t last_loud = -gap - 1;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) <= threshold) continue;
    const auto at = static_cast<std::int64_t>(i);
    // With a gap of 480, loud samples at 0 and 480 are one sound, at 0 and 481 two. Zero crossings
    // inside a tone therefore don't split it.
    if (at - last_loud > gap) found.push_back(at);
    last_loud = at;
  }
  return found;
}

float peak(std::span<const float> samples) {
  float highest = 0;
  for (float sample : samples) highest = std::max(highest, std::abs(sample));
  return highest;
}

}  // namespace toydeck::audio::testing
