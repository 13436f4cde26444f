#pragma once
// Keeps the mix inside [-1, 1] by turning the whole mix down, not by cutting its peaks off.
//
// The envelope jumps up to any peak above the ceiling at once (so no sample ever passes the
// ceiling) and falls back slowly, so the gain stays nearly constant over a waveform's cycle:
// ten full-scale voices come out as the same sound, quieter, instead of a clipped square wave.
#include <span>

namespace toydeck::audio {

class PeakLimiter {
 public:
  static constexpr float kCeiling = 0.98f;
  static constexpr float kReleaseSeconds = 0.15f;  // time for the gain to come back by 1/e

  explicit PeakLimiter(int sample_rate);

  void process(std::span<float> samples);

 private:
  float release_;              // the envelope's fall each sample
  float envelope_ = kCeiling;  // never below the ceiling: there, the gain is 1
};

}  // namespace toydeck::audio
