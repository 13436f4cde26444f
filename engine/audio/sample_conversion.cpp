// SPDX-License-Identifier: MIT
#include "engine/audio/sample_conversion.h"

#include <soxr.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/audio/audio_format.h"

namespace toydeck::audio {
namespace {

// Decodes stored samples to float, averages their channels and resamples them into the 16-bit
// buffer of a clip. ClipMaker is built with the source rate and length, fed through add() and
// closed with finish(). WAV content is folded to mono in stack-sized blocks and passed to the
// float add(), which either stores it directly or runs it through soxr first. Both ways end in
// store(), which advances filled_ and keeps it within the length fixed at construction. The soxr
// handle belongs to the thread, not to the ClipMaker, so makers that resample must follow one
// another on a thread.
std::uint32_t byte_at(const std::byte* at, int i) {
  return std::uint32_t(at[i]);
}

// One stored sample at `at` as full-scale float, for each encoding.
template <SampleEncoding E>
float sample_at(const std::byte* at) {
  if constexpr (E == SampleEncoding::Unsigned8) {
    // Unsigned bytes are centred on 128: 0 gives -1, 128 gives 0 and 255 gives 127/128.
    return (static_cast<float>(byte_at(at, 0)) - 128.0f) / 128.0f;
  } else if constexpr (E == SampleEncoding::Signed16) {
    // The cast to int16_t brings in the sign: bytes 00 80 make 0x8000, then -32768, then -1.0.
    return static_cast<float>(static_cast<std::int16_t>(byte_at(at, 0) | byte_at(at, 1) << 8)) /
           32768.0f;
  } else if constexpr (E == SampleEncoding::Signed24) {  // shifted into 32 bits for the sign
    // The lowest byte stays zero, so the 32-bit divisor fits: bytes 00 00 80 make 0x80000000,
    // which is -1.0.
    return static_cast<float>(static_cast<std::int32_t>(byte_at(at, 0) << 8 | byte_at(at, 1) << 16 |
                                                        byte_at(at, 2) << 24)) /
           2147483648.0f;
  } else if constexpr (E == SampleEncoding::Signed32) {
    return static_cast<float>(static_cast<std::int32_t>(byte_at(at, 0) | byte_at(at, 1) << 8 |
                                                        byte_at(at, 2) << 16 |
                                                        byte_at(at, 3) << 24)) /
           2147483648.0f;
  } else if constexpr (E == SampleEncoding::Float32) {
    return std::bit_cast<float>(byte_at(at, 0) | byte_at(at, 1) << 8 | byte_at(at, 2) << 16 |
                                byte_at(at, 3) << 24);
  } else {
    std::uint64_t bits = 0;
    // Starts at the last byte because the data is little-endian: byte 7 ends up in the highest
    // bits.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | std::uint64_t(at[i]);
    return static_cast<float>(std::bit_cast<double>(bits));
  }
}

// The encoding is chosen once, outside the loop over the samples.
template <SampleEncoding E>
void fold_down(const WavContent& content, std::span<float> mono) {
  // Must agree with WavContent::bytes_per_sample(), by which the caller cuts the data; otherwise
  // the reads drift off the sample boundaries.
  constexpr std::size_t kWidth = E == SampleEncoding::Unsigned8  ? 1
                                 : E == SampleEncoding::Signed16 ? 2
                                 : E == SampleEncoding::Signed24 ? 3
                                 : E == SampleEncoding::Float64  ? 8
                                                                 : 4;
  // Reads one frame for each element of `mono`, with no check against the size of the data, so the
  // caller must size the two to match.
  const std::byte* at = content.data.data();
  if (content.channels == 1) {
    for (float& sample : mono) {
      sample = sample_at<E>(at);
      at += kWidth;
    }
    return;
  }
  const auto channels = static_cast<std::size_t>(content.channels);
  for (float& sample : mono) {
    float sum = 0.0f;
    for (std::size_t c = 0; c < channels; ++c, at += kWidth) sum += sample_at<E>(at);
    sample = sum / static_cast<float>(channels);
  }
}

// 20-bit precision, the passband to 95 % of the lower rate's band: more than a 16-bit clip holds.
constexpr unsigned long kQuality = SOXR_HQ;

// A resampler for one pair of rates, kept per thread and cleared between clips, so that a pack
// of clips at one rate does not make one for each. A thread decodes one clip at a time.
struct Resampler {
  int from = 0, to = 0;
  soxr_t soxr = nullptr;
  ~Resampler() {
    if (soxr) soxr_delete(soxr);
  }
  soxr_t get(int from_rate, int to_rate) {
    // soxr_clear() drops the previous clip's signal but keeps the configuration, so nothing of
    // that clip leaks into the next.
    if (soxr && from == from_rate && to == to_rate) {
      soxr_clear(soxr);
      return soxr;
    }
    if (soxr) soxr_delete(soxr);
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(kQuality, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);  // on the calling thread
    soxr_error_t error = nullptr;
    soxr = soxr_create(from_rate, to_rate, 1, &error, &io, &quality, &runtime);
    // A null handle makes ClipMaker::add() return false. It also fails the test at the top, so the
    // next call tries to create one again even for the same rates.
    if (error) soxr = nullptr;
    from = from_rate;
    to = to_rate;
    return soxr;
  }
};

}  // namespace

// `channels` must not be zero. Samples after the last whole frame are ignored. For two channels,
// {0.5, -0.5, 1, 0} becomes {0, 0.5}.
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

// `rate` must be positive, as it is the divisor. Adding half of it rounds to the nearest: with
// kSampleRate at 48000, 1000 frames at 44100 last 1088.4 samples and get 1088. The buffer starts
// out as zeros, which is silence.
ClipMaker::ClipMaker(int rate, std::int64_t frames)
    : rate_(rate), samples_(static_cast<std::size_t>((frames * kSampleRate + rate / 2) / rate)) {
  if (rate_ != kSampleRate) {
    // Shared by the ClipMakers of this thread: building another that resamples clears or replaces
    // the handle an earlier one still points to.
    thread_local Resampler resampler;
    resampler_ = resampler.get(rate_, kSampleRate);
  }
}

void ClipMaker::store(std::span<const float> samples) {
  // Whatever exceeds the planned length is dropped, so a resampler that makes a few samples too
  // many cannot write past the buffer.
  samples = samples.first(std::min(samples.size(), samples_.size() - filled_));
  std::int16_t* out = samples_.data() + filled_;
  for (std::size_t i = 0; i < samples.size(); ++i) {  // a loop the compiler vectorises
    // The upper limit is one step below kFullScale, as signed 16-bit samples reach one step
    // further down than up.
    const float scaled =
        std::min(std::max(samples[i] * Clip::kFullScale, -Clip::kFullScale), Clip::kFullScale - 1);
    // Rounded half away from zero, then truncated.
    out[i] = static_cast<std::int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f));
  }
  filled_ += samples.size();
}

bool ClipMaker::add(std::span<const float> mono) {
  if (rate_ == kSampleRate) {
    store(mono);
    return true;
  }
  if (!resampler_) return false;
  const auto soxr = static_cast<soxr_t>(resampler_);
  // One call may take only part of the input when block_ fills up, so the loop stores what was
  // made and goes on from what was used.
  while (!mono.empty()) {
    std::size_t used = 0, made = 0;
    if (soxr_process(soxr, mono.data(), mono.size(), &used, block_.data(), block_.size(), &made))
      return false;
    store(std::span(block_).first(made));
    mono = mono.subspan(used);
  }
  return true;
}

bool ClipMaker::add(const WavContent& content) {
  const auto width = static_cast<std::size_t>(content.bytes_per_sample() * content.channels);
  std::array<float, 4096> mono;
  // The data must hold whole frames, as `at` moves on by whole frames only. For 16-bit stereo a
  // frame is 4 bytes, so 40000 bytes pass as 4096, 4096 and 1808 frames. Empty data skips the
  // loop, and with it the division by `width`.
  for (std::size_t at = 0; at < content.data.size();) {
    const std::size_t frames = std::min(mono.size(), (content.data.size() - at) / width);
    WavContent part = content;
    part.data = content.data.subspan(at, frames * width);
    const std::span<float> into(mono.data(), frames);
    switch (content.encoding) {
      case SampleEncoding::Unsigned8:
        fold_down<SampleEncoding::Unsigned8>(part, into);
        break;
      case SampleEncoding::Signed16:
        fold_down<SampleEncoding::Signed16>(part, into);
        break;
      case SampleEncoding::Signed24:
        fold_down<SampleEncoding::Signed24>(part, into);
        break;
      case SampleEncoding::Signed32:
        fold_down<SampleEncoding::Signed32>(part, into);
        break;
      case SampleEncoding::Float32:
        fold_down<SampleEncoding::Float32>(part, into);
        break;
      case SampleEncoding::Float64:
        fold_down<SampleEncoding::Float64>(part, into);
        break;
    }
    if (!add(into)) return false;
    at += frames * width;
  }
  return true;
}

// To be called once, after the last add(), since it moves the samples out.
std::shared_ptr<const Clip> ClipMaker::finish() {
  if (resampler_) {  // what the resampler still holds
    const auto soxr = static_cast<soxr_t>(resampler_);
    for (std::size_t made = 1; made > 0 && filled_ < samples_.size();) {
      // A null input tells soxr that the signal has ended, and it then gives out its remaining
      // samples. The loop stops when a call makes none, when the clip is full or on an error.
      if (soxr_process(soxr, nullptr, 0, nullptr, block_.data(), block_.size(), &made)) break;
      store(std::span(block_).first(made));
    }
  }
  // The last few samples, if the resampler made fewer, stay silent.
  auto clip = std::make_shared<Clip>();
  clip->samples = std::move(samples_);
  return clip;
}

}  // namespace toydeck::audio
