// SPDX-License-Identifier: MIT
#pragma once
// Tiny clips the audio tests make for themselves, and a look at what came out.
#include <cstdint>
#include <span>
#include <vector>

namespace toydeck::audio::testing {

// A cosine, so the first sample is already at full amplitude and an onset is one sample sharp.
std::vector<float> tone(int frames, float amplitude, float hz, int rate = 48'000);

// A WAV file's bytes: integer PCM of 8, 16 or 24 bits, or 32-bit float. `interleaved` holds
// frames * channels samples in [-1, 1].
std::vector<std::byte> wav_bytes(std::span<const float> interleaved, int rate, int channels,
                                 int bits = 16, bool is_float = false);

// The samples at which sound begins: above `threshold` after at least `gap` quiet samples.
std::vector<std::int64_t> onsets(std::span<const float> samples, float threshold = 0.01f,
                                 std::int64_t gap = 480);

float peak(std::span<const float> samples);

}  // namespace toydeck::audio::testing
