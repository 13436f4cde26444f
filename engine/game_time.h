// SPDX-License-Identifier: MIT
#pragma once
// Game time is whole microseconds since the run started, so waits and frame times compare
// exactly and never drift the way summed floats would.
#include <cmath>
#include <cstdint>

namespace toydeck {

using Micros = std::int64_t;

// A wait of s seconds lasts round(s * 10^6) microseconds.
inline Micros seconds_to_micros(double seconds) {
  return std::llround(seconds * 1e6);
}
inline double micros_to_seconds(Micros t) {
  return static_cast<double>(t) / 1e6;
}

// Frame k of a fixed-step run at `fps` frames a second.
inline Micros frame_time(std::int64_t k, int fps) {
  return (k * 1'000'000 + fps / 2) / fps;  // round(k * 10^6 / fps)
}

}  // namespace toydeck
