// SPDX-License-Identifier: MIT
#include "engine/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace toydeck::audio {

namespace {

// The gain that brings `sample` to the ceiling, or 1 if it is under it.
float needed(float sample) {
  const float size = std::abs(sample);
  return size > PeakLimiter::kCeiling ? PeakLimiter::kCeiling / size : 1.0f;
}

}  // namespace

PeakLimiter::PeakLimiter(int sample_rate)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sample_rate)))),
      most_rise_(std::pow(10.0f, kMostRiseDbPerSecond / 20.0f / static_cast<float>(sample_rate))) {
  wanted_.fill(1.0f);
}

void PeakLimiter::process(std::span<float> block, std::span<const float> ahead) {
  ahead = ahead.first(std::min<std::size_t>(ahead.size(), kLookAhead));
  const auto sample_at = [&](std::size_t i) {
    return i < block.size() ? block[i] : ahead[i - block.size()];
  };
  const std::size_t known = block.size() + ahead.size();
  if (resting_) {
    const auto loud = [](float s) { return std::abs(s) > kCeiling; };
    if (std::none_of(block.begin(), block.end(), loud) &&
        std::none_of(ahead.begin(), ahead.end(), loud)) {
      return;  // the common case: under the ceiling, and nothing on its way down or back up
    }
  }

  // The least gain the samples i .. i + kLookAhead need, kept as a queue whose needs rise from
  // front to back: a sample is dropped from the back once a later one needs less.
  struct Need {
    std::size_t at;
    float gain;
  };
  std::array<Need, kLookAhead + 2> queue;
  std::size_t front = 0, count = 0;
  const auto slot = [&](std::size_t n) -> Need& { return queue[(front + n) % queue.size()]; };
  const auto push = [&](std::size_t k) {
    const float gain = needed(sample_at(k));
    while (count > 0 && slot(count - 1).gain >= gain) --count;
    slot(count++) = {k, gain};
  };
  for (std::size_t k = 0; k < std::min(known, std::size_t{kLookAhead}); ++k) push(k);

  for (std::size_t i = 0; i < block.size(); ++i) {
    if (i + kLookAhead < known) push(i + kLookAhead);
    while (slot(0).at < i) {
      front = (front + 1) % queue.size();
      --count;
    }
    const float wanted = slot(0).gain;

    wanted_sum_ += wanted - wanted_[static_cast<std::size_t>(next_)];
    wanted_[static_cast<std::size_t>(next_)] = wanted;
    next_ = (next_ + 1) % kLookAhead;
    const float glide = static_cast<float>(wanted_sum_ / kLookAhead);

    gain_ = std::min({glide, gain_ + (1.0f - gain_) * release_, gain_ * most_rise_});
    // Only a sample nobody foresaw is held by the second term.
    const float gain = std::min(gain_, needed(block[i]));
    block[i] = std::clamp(block[i] * gain, -kCeiling, kCeiling);
  }

  // Rest again once the gain is back and every wanted gain is 1.
  if (gain_ > 0.99999f && wanted_sum_ >= kLookAhead - 1e-9 &&
      std::all_of(wanted_.begin(), wanted_.end(), [](float w) { return w == 1.0f; })) {
    gain_ = 1.0f;
    wanted_sum_ = kLookAhead;
    resting_ = true;
  } else {
    resting_ = false;
  }
}

bool PeakLimiter::still() const {
  if (resting_) return true;
  if (!std::all_of(wanted_.begin(), wanted_.end(), [](float w) { return w == 1.0f; })) return false;
  // The step process() takes on a silent sample, which then changes nothing.
  const float glide = static_cast<float>(wanted_sum_ / kLookAhead);
  return std::min({glide, gain_ + (1.0f - gain_) * release_, gain_ * most_rise_}) == gain_;
}

}  // namespace toydeck::audio
