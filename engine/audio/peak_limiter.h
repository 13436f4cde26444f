// SPDX-License-Identifier: MIT
#pragma once
// Keeps the mix under a ceiling by turning the whole mix down, smoothly, before a peak arrives.
//
// The mixer knows what its voices will play next, so the limiter looks ahead without delaying
// the sound: with each block it is given the samples that follow it (as far as the voices
// already playing or due go). For every sample it finds the gain the loudest sample of the next
// look_ahead() would need, and glides there along a straight ramp of look_ahead() samples, so
// that the gain is already down when the peak comes: the peak lands on the ceiling and the
// samples around it stay under, instead of a run of samples held flat at the ceiling. The gain
// then comes back slowly (150 ms), so it hardly moves within a waveform's cycle: ten full-scale
// voices sound like one loud voice, not like a clipped square wave.
//
// How fast it comes back depends on how far down it is: by 1/e of what is left in 150 ms, but
// never by more than kMostRiseDbPerSecond. A shallow cut (a lone peak, a few dB) comes back in
// 150 ms as before; a deep one, as thirty voices at once need, comes back no faster than the
// rate allows, so that the gain does not fall at each peak and leap up between them, which is
// heard as pumping.
//
// A sound that starts with no warning (a play taken after its block's look-ahead was mixed) is
// still held under the ceiling, at once, for the samples the ramp had not foreseen.
#include <array>
#include <span>

namespace toydeck::audio {

class PeakLimiter {
 public:
  static constexpr float kCeiling = 0.944f;        // -0.5 dBFS: under -0.3 dBFS once in 16 bits
  static constexpr int kLookAhead = 96;            // 2 ms at 48 kHz
  static constexpr float kReleaseSeconds = 0.15f;  // time for the gain to come back by 1/e
  static constexpr float kMostRiseDbPerSecond = 15.0f;

  explicit PeakLimiter(int sample_rate);

  // Scales `block` in place; `ahead` holds up to kLookAhead samples that will follow it.
  void process(std::span<float> block, std::span<const float> ahead);
  // True when silence in changes nothing: resting, or nothing left to turn down and the gain
  // as close to 1 as its float steps let it come (after a loud passage it settles a little
  // under 1, where each step back is too small to count). Silence then stays silence, and
  // skipping it leaves the limiter where it would have been.
  bool still() const;

 private:
  float release_;    // how far the gain comes back towards 1 each sample, as a factor of 1 - gain
  float most_rise_;  // the most the gain is multiplied by from one sample to the next
  float gain_ = 1.0f;
  // The last kLookAhead wanted gains (each: the least gain any sample of its window needs), and
  // their sum: the gain glides along their average.
  std::array<float, kLookAhead> wanted_{};
  int next_ = 0;
  double wanted_sum_ = kLookAhead;
  bool resting_ = true;  // every wanted gain and the gain are 1: nothing to do until a peak
};

}  // namespace toydeck::audio
