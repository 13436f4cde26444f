// SPDX-License-Identifier: MIT
#include "tests/clipgen/wav_facts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/clipgen/scratch_folder.h"

namespace toydeck::clipgen::testing {

namespace {

// Loads a WAV file whole and walks its chunks, keeping the format until the sample data turns up.
// Numbers are put together from the highest byte down, so the bytes 80 BB give 0xBB80, or 48000.
// Samples are read only as 16-bit, and only when the format chunk comes before the data; otherwise
// the result is empty.
std::uint32_t little_endian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

std::optional<WavFacts> read_wav(const std::filesystem::path& path) {
  const std::string bytes = read_file(path);
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    return std::nullopt;
  }
  WavFacts facts;
  bool have_format = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size =
        std::min<std::size_t>(little_endian(bytes, at + 4, 4), bytes.size() - at - 8);
    const std::size_t body = at + 8;
    if (id == "fmt " && size >= 16) {
      facts.channels = static_cast<int>(little_endian(bytes, body + 2, 2));
      facts.sample_rate = static_cast<int>(little_endian(bytes, body + 4, 4));
      facts.bits = static_cast<int>(little_endian(bytes, body + 14, 2));
      have_format = true;
    } else if (id == "data" && have_format && facts.bits == 16 && facts.channels > 0) {
      const std::size_t samples = size / 2;
      int loudest = 0;
      facts.samples.reserve(samples);
      for (std::size_t i = 0; i < samples; ++i) {
        const auto sample = static_cast<std::int16_t>(little_endian(bytes, body + 2 * i, 2));
        // Widened to int first, so -32768 counts as 32768 and gives a peak of exactly 1.0.
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        facts.samples.push_back(static_cast<float>(sample) / 32768.0f);
      }
      facts.peak = loudest / 32768.0;
      facts.seconds = static_cast<double>(samples / facts.channels) / facts.sample_rate;
      return facts;
    }
    // Chunks are padded to an even length: a body of 5 bytes takes up 6.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace toydeck::clipgen::testing
