// SPDX-License-Identifier: MIT
#pragma once
// A clip's samples brought to the mixer's form: any stored encoding and channel count to mono
// float of full scale [-1, 1] (the channels averaged, so a full-scale stereo clip stays full
// scale and a full mix of both never clips), and any rate to the mixer's, through libsoxr.
#include <span>
#include <vector>

#include "engine/audio/wav_reader.h"

namespace toydeck::audio {

// The frames of `content`, each the average of its channels.
std::vector<float> mono_float(const WavContent& content);
// Interleaved float frames of `channels` channels, each the average of its channels.
std::vector<float> mono_float(std::span<const float> interleaved, int channels);

// `samples` at `from_rate` as they sound at `to_rate`: as many samples as the same length takes
// (rounded), starting at the same moment (no delay). Empty if the resampler fails.
std::vector<float> resampled(std::span<const float> samples, int from_rate, int to_rate);

}  // namespace toydeck::audio
