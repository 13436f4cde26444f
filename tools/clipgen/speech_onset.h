// SPDX-License-Identifier: MIT
#pragma once
// Where a spoken clip's speech starts, so that the clip can start there: a toy answers the moment
// a card is read, and the speech engines lead every line with a breath of near-silence (the
// engine's noise floor, tens of milliseconds of it).
#include <cstddef>
#include <span>

namespace toydeck::clipgen {

// The index of the first sample within `below_peak_db` (negative) of the loudest sample, moved
// back by `lead_in` samples (to 0 at most), which a fade-in then covers; 0 for a silent clip.
std::size_t speech_onset(std::span<const float> samples, double below_peak_db, std::size_t lead_in);

}  // namespace toydeck::clipgen
