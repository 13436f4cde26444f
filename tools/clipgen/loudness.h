// SPDX-License-Identifier: MIT
#pragma once
// EBU R128 integrated loudness of a mono clip, through libebur128: the measure the clip maker
// evens the clips' loudness by, and the tests check it with.
#include <optional>
#include <span>

namespace toydeck::clipgen {

// In LUFS; nothing for a clip too short or too quiet to have one (under one 400 ms block, or
// all of it below the -70 LUFS gate).
std::optional<double> integrated_loudness(std::span<const float> samples, int sample_rate);

}  // namespace toydeck::clipgen
