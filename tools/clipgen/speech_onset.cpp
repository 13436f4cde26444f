// SPDX-License-Identifier: MIT
#include "tools/clipgen/speech_onset.h"

#include <algorithm>
#include <cmath>

namespace toydeck::clipgen {

// Finds where speech begins by measuring the peak, turning the decibel offset into an amplitude
// threshold and stepping back from the first sample that reaches it.
std::size_t speech_onset(std::span<const float> samples, double below_peak_db,
                         std::size_t lead_in) {
  float peak = 0;
  for (const float s : samples) peak = std::max(peak, std::abs(s));
  if (peak <= 0) return 0;
  // A peak of 0.5 with -40 dB gives 0.5 * 0.01 = 0.005.
  const float threshold = peak * static_cast<float>(std::pow(10.0, below_peak_db / 20.0));
  const auto first = std::find_if(samples.begin(), samples.end(),
                                  [threshold](float s) { return std::abs(s) >= threshold; });
  const auto at = static_cast<std::size_t>(first - samples.begin());
  // The indices are unsigned, so the comparison keeps the subtraction from wrapping when speech
  // starts within the lead-in.
  return at > lead_in ? at - lead_in : 0;
}

}  // namespace toydeck::clipgen
