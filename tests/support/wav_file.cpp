// SPDX-License-Identifier: MIT
#include "tests/support/wav_file.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/support/scratch_folder.h"

namespace toydeck::test_support {

namespace {

// Reads a WAV file whole into memory and turns it into a WavFile. read_wav checks the RIFF and
// WAVE marks, then steps from chunk to chunk: the format chunk fills in the fields that decoding
// needs, and the first data chunk after a usable format ends the walk. little_endian assembles the
// header numbers and the samples byte by byte, so the result does not depend on the host's byte
// order.
std::uint32_t little_endian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

std::optional<WavFile> read_wav(const std::filesystem::path& path) {
  const std::string bytes = read_file(path);
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    return std::nullopt;
  }
  WavFile wav;
  bool have_format = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::uint32_t declared = little_endian(bytes, at + 4, 4);
    // A chunk may claim more bytes than the file has left, so reading is held to what is there;
    // data_bytes still keeps the claim.
    const std::size_t size = std::min<std::size_t>(declared, bytes.size() - at - 8);
    const std::size_t body = at + 8;
    if (id == "fmt " && size >= 16) {
      wav.channels = static_cast<int>(little_endian(bytes, body + 2, 2));
      wav.sample_rate = static_cast<int>(little_endian(bytes, body + 4, 4));
      wav.bits = static_cast<int>(little_endian(bytes, body + 14, 2));
      have_format = wav.channels > 0 && wav.sample_rate > 0;
    } else if (id == "data" && have_format) {
      wav.data_bytes = declared;
      if (wav.bits == 16) {
        wav.samples.reserve(size / 2);
        for (std::size_t i = 0; i + 1 < size; i += 2) {
          const auto sample = static_cast<std::int16_t>(little_endian(bytes, body + i, 2));
          wav.samples.push_back(static_cast<float>(sample) / 32768.0f);
          wav.peak = std::max(wav.peak, std::abs(static_cast<double>(sample)) / 32768.0);
        }
      }
      const int frame_bytes = wav.channels * std::max(1, wav.bits / 8);
      wav.seconds = static_cast<double>(size / frame_bytes) / wav.sample_rate;
      return wav;
    }
    // A chunk of odd size is followed by a pad byte: after 5 bytes of body the next header starts
    // at 6.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace toydeck::test_support
