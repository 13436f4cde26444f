// SPDX-License-Identifier: MIT
#include "tools/clipgen/loudness.h"

#include <cmath>
#include <memory>

#include <ebur128.h>

namespace toydeck::clipgen {

// Feeds the whole clip to libebur128 as one mono channel and asks for its global loudness; a bad
// rate or library failure also gives nothing.
std::optional<double> integrated_loudness(std::span<const float> samples, int sample_rate) {
  if (sample_rate <= 0) return std::nullopt;
  const auto state = std::unique_ptr<ebur128_state, void (*)(ebur128_state*)>(
      ebur128_init(1, static_cast<unsigned long>(sample_rate), EBUR128_MODE_I),
      [](ebur128_state* s) { ebur128_destroy(&s); });
  if (!state || ebur128_add_frames_float(state.get(), samples.data(), samples.size()) != 0) {
    return std::nullopt;
  }
  double loudness = 0;
  // The library reports negative infinity when no block passes the gate, so success alone does not
  // prove a usable number.
  if (ebur128_loudness_global(state.get(), &loudness) != EBUR128_SUCCESS ||
      !std::isfinite(loudness)) {
    return std::nullopt;
  }
  return loudness;
}

}  // namespace toydeck::clipgen
