#include "engine/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace toydeck::audio {

PeakLimiter::PeakLimiter(int sample_rate)
    : release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sample_rate)))) {}

void PeakLimiter::process(std::span<float> samples) {
  for (float& sample : samples) {
    envelope_ = std::max({kCeiling, envelope_ * release_, std::abs(sample)});
    // The clamp only catches rounding: the gain alone already keeps |sample| <= kCeiling.
    sample = std::clamp(sample * (kCeiling / envelope_), -1.0f, 1.0f);
  }
}

}  // namespace toydeck::audio
