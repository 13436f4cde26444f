// SPDX-License-Identifier: MIT
#pragma once
// A clip's samples brought to the mixer's form: any stored encoding and channel count to mono
// (the channels averaged, so a full-scale stereo clip stays full scale and a full mix of both
// never clips), and any rate to the mixer's through libsoxr, streamed in small blocks into the
// clip's 16-bit samples, so that a clip is never held whole as float on the way.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/wav_reader.h"

namespace toydeck::audio {

// Takes a clip's mono samples at `rate`, block by block, and makes the clip at the mixer's rate:
// as many samples as the same length takes there (rounded), starting at the same moment.
class ClipMaker {
 public:
  ClipMaker(int rate, std::int64_t frames);
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  // False when the resampler fails.
  bool add(std::span<const float> mono);
  // The frames of `content`, each the average of its channels.
  bool add(const WavContent& content);
  std::shared_ptr<const Clip> finish();

 private:
  void store(std::span<const float> samples);

  int rate_;
  void* resampler_ = nullptr;          // soxr_t, kept per thread
  std::vector<std::int16_t> samples_;  // as many as the clip lasts at the mixer's rate
  std::size_t filled_ = 0;
  std::array<float, 4096> block_{};
};

// Interleaved float frames of `channels` channels, each the average of its channels.
std::vector<float> mono_float(std::span<const float> interleaved, int channels);

}  // namespace toydeck::audio
