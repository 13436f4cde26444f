// SPDX-License-Identifier: MIT
#include "engine/audio/wav_reader.h"

#include <cstring>
#include <optional>

namespace toydeck::audio {
namespace {

// Walks the chunks of a WAV file held in memory and describes its samples without copying them.
// read_wav() finds the format and data chunks first and interprets them only once both are there,
// so their order in the file does not matter. encoding_of() turns the format tag and bit depth
// into an encoding, whose width then trims the data to whole frames. The returned span points into
// the caller's bytes, which must outlive it. The small readers check no bounds, so callers make
// sure of the size first.
std::uint32_t u32(const std::byte* at) {
  return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
         std::uint32_t(at[3]) << 24;
}
std::uint16_t u16(const std::byte* at) {
  return static_cast<std::uint16_t>(std::uint16_t(at[0]) | std::uint16_t(at[1]) << 8);
}

// The array type admits a four-letter literal with its terminating zero, which is not compared.
bool is(const std::byte* at, const char (&id)[5]) {
  return std::memcmp(at, id, 4) == 0;
}

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// The encoding a 'fmt ' chunk describes, or why it is not one this reads.
std::optional<SampleEncoding> encoding_of(std::span<const std::byte> fmt, std::string& error) {
  std::uint16_t tag = u16(fmt.data());
  const int bits = u16(fmt.data() + 14);
  if (tag == kExtensible) {
    // The sub-format's tag lies in bytes 24 and 25, so 26 bytes are enough to read it.
    if (fmt.size() < 26) {
      error = "its extensible 'fmt ' chunk is too short";
      return std::nullopt;
    }
    tag = u16(fmt.data() + 24);  // the first two bytes of the sub-format's GUID
  }
  if (tag == kPcm) {
    switch (bits) {
      case 8:
        return SampleEncoding::Unsigned8;
      case 16:
        return SampleEncoding::Signed16;
      case 24:
        return SampleEncoding::Signed24;
      case 32:
        return SampleEncoding::Signed32;
    }
    error = std::to_string(bits) + "-bit PCM samples; 8, 16, 24 or 32 are read";
    return std::nullopt;
  }
  if (tag == kFloat) {
    if (bits == 32) return SampleEncoding::Float32;
    if (bits == 64) return SampleEncoding::Float64;
    error = std::to_string(bits) + "-bit float samples; 32 or 64 are read";
    return std::nullopt;
  }
  error = "its samples are in format " + std::to_string(tag) + ", neither PCM nor float";
  return std::nullopt;
}

}  // namespace

int WavContent::bytes_per_sample() const {
  switch (encoding) {
    case SampleEncoding::Unsigned8:
      return 1;
    case SampleEncoding::Signed16:
      return 2;
    case SampleEncoding::Signed24:
      return 3;
    case SampleEncoding::Signed32:
    case SampleEncoding::Float32:
      return 4;
    case SampleEncoding::Float64:
      return 8;
  }
  return 1;
}

WavReading read_wav(std::span<const std::byte> bytes) {
  constexpr std::size_t kRiffHeader = 12, kChunkHeader = 8;
  const auto fail = [](std::string why) { return WavReading{{}, std::move(why)}; };
  if (bytes.size() < kRiffHeader || !is(bytes.data(), "RIFF") || !is(bytes.data() + 8, "WAVE"))
    return fail("no RIFF WAVE header");
  std::optional<std::span<const std::byte>> fmt, data;
  // The condition leaves room for a whole chunk header, so the subtraction for `room` cannot wrap
  // around.
  for (std::size_t at = kRiffHeader; at + kChunkHeader <= bytes.size();) {
    const std::size_t room = bytes.size() - at - kChunkHeader;
    const std::size_t length = std::min<std::size_t>(u32(bytes.data() + at + 4), room);
    const std::span<const std::byte> body = bytes.subspan(at + kChunkHeader, length);
    // The first chunk of each kind counts; later ones are passed over.
    if (is(bytes.data() + at, "fmt ") && !fmt) fmt = body;
    if (is(bytes.data() + at, "data") && !data) data = body;
    // Chunks start at even offsets, so an odd length is followed by a padding byte: a chunk at 12
    // with 5 bytes of content ends at 25, and the next starts at 26.
    at += kChunkHeader + length + (length & 1);
  }
  if (!fmt) return fail("no 'fmt ' chunk");
  if (fmt->size() < 16) return fail("its 'fmt ' chunk is too short");
  if (!data) return fail("no 'data' chunk");

  WavReading reading;
  WavContent& content = reading.content;
  const std::optional<SampleEncoding> encoding = encoding_of(*fmt, reading.error);
  if (!encoding) return reading;
  content.encoding = *encoding;
  content.channels = u16(fmt->data() + 2);
  const std::uint32_t rate = u32(fmt->data() + 4);
  // Rates beyond the range of int are held at its maximum instead of turning negative.
  content.rate = rate > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(rate);
  const std::size_t frame_bytes = static_cast<std::size_t>(content.channels) *
                                  static_cast<std::size_t>(content.bytes_per_sample());
  // An incomplete last frame is cut off: 10 bytes of 16-bit stereo keep 8. Zero channels give
  // empty data, which avoids dividing by zero.
  content.data =
      frame_bytes == 0 ? data->first(0) : data->first(data->size() / frame_bytes * frame_bytes);
  return reading;
}

}  // namespace toydeck::audio
