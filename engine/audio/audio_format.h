// SPDX-License-Identifier: MIT
#pragma once
// The one format everything is mixed in: 48 kHz mono float. Clips are converted to it once, at
// load, so the audio callback only adds and scales samples.
#include <cstdint>

#include "engine/game_time.h"

namespace toydeck::audio {

inline constexpr int kSampleRate = 48'000;

// The sample at which game time t falls: round(t * 48000 / 10^6), never before sample 0.
inline std::int64_t sample_at(Micros t) {
  if (t <= 0) return 0;
  return (t * 48 + 500) / 1000;  // 48000 / 10^6 = 48 / 1000
}

}  // namespace toydeck::audio
