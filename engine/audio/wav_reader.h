// SPDX-License-Identifier: MIT
#pragma once
// Finds a WAV file's format and samples: the RIFF chunks walked, the 'fmt ' chunk read (PCM of
// 8, 16, 24 or 32 bits, or float of 32 or 64, plain or in the extensible form), the 'data' chunk
// located. Nothing is converted or copied. A chunk that claims more than the file holds is taken
// for what it holds, so a damaged header cannot make a reader take gigabytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace toydeck::audio {

enum class SampleEncoding : std::uint8_t {
  Unsigned8,
  Signed16,
  Signed24,
  Signed32,
  Float32,
  Float64
};

struct WavContent {
  SampleEncoding encoding = SampleEncoding::Signed16;
  int channels = 0;
  int rate = 0;
  std::span<const std::byte> data;  // whole frames only, interleaved, little-endian

  int bytes_per_sample() const;
  std::int64_t frames() const {
    return static_cast<std::int64_t>(data.size()) / (std::int64_t{channels} * bytes_per_sample());
  }
};

// The content, or why there is none (an empty `error` means it was read).
struct WavReading {
  WavContent content;
  std::string error;
};

WavReading read_wav(std::span<const std::byte> bytes);

}  // namespace toydeck::audio
