// SPDX-License-Identifier: MIT
#include "engine/audio/sample_conversion.h"

#include <soxr.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace toydeck::audio {
namespace {

// One stored sample at `at` as full-scale float.
float sample_at(SampleEncoding encoding, const std::byte* at) {
  const auto byte = [at](int i) { return std::uint32_t(at[i]); };
  switch (encoding) {
    case SampleEncoding::Unsigned8:
      return (static_cast<float>(byte(0)) - 128.0f) / 128.0f;
    case SampleEncoding::Signed16:
      return static_cast<float>(static_cast<std::int16_t>(byte(0) | byte(1) << 8)) / 32768.0f;
    case SampleEncoding::Signed24:  // shifted up into 32 bits to carry the sign
      return static_cast<float>(
                 static_cast<std::int32_t>(byte(0) << 8 | byte(1) << 16 | byte(2) << 24)) /
             2147483648.0f;
    case SampleEncoding::Signed32:
      return static_cast<float>(static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 |
                                                          byte(3) << 24)) /
             2147483648.0f;
    case SampleEncoding::Float32:
      return std::bit_cast<float>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
    case SampleEncoding::Float64: {
      std::uint64_t bits = 0;
      for (int i = 7; i >= 0; --i) bits = bits << 8 | std::uint64_t(at[i]);
      return static_cast<float>(std::bit_cast<double>(bits));
    }
  }
  return 0.0f;
}

}  // namespace

std::vector<float> mono_float(const WavContent& content) {
  const auto frames = static_cast<std::size_t>(content.frames());
  const auto width = static_cast<std::size_t>(content.bytes_per_sample());
  const auto channels = static_cast<std::size_t>(content.channels);
  std::vector<float> mono(frames);
  const std::byte* at = content.data.data();
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0.0f;
    for (std::size_t c = 0; c < channels; ++c, at += width) sum += sample_at(content.encoding, at);
    mono[f] = sum / static_cast<float>(channels);
  }
  return mono;
}

std::vector<float> mono_float(std::span<const float> interleaved, int channels) {
  const auto count = static_cast<std::size_t>(channels);
  std::vector<float> mono(interleaved.size() / count);
  for (std::size_t f = 0; f < mono.size(); ++f) {
    float sum = 0.0f;
    for (std::size_t c = 0; c < count; ++c) sum += interleaved[f * count + c];
    mono[f] = sum / static_cast<float>(channels);
  }
  return mono;
}

std::vector<float> resampled(std::span<const float> samples, int from_rate, int to_rate) {
  const auto length = static_cast<std::size_t>(
      (static_cast<std::int64_t>(samples.size()) * to_rate + from_rate / 2) / from_rate);
  std::vector<float> out(length, 0.0f);
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  // High quality (passband to 95 % of the lower rate, 20-bit precision), on the calling thread.
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
  std::size_t used = 0, made = 0;
  const soxr_error_t error =
      soxr_oneshot(from_rate, to_rate, 1, samples.data(), samples.size(), &used, out.data(),
                   out.size(), &made, &io, &quality, &runtime);
  if (error) return {};
  return out;  // the last few samples, if the resampler made fewer, stay silent
}

}  // namespace toydeck::audio
