// SPDX-License-Identifier: MIT
#pragma once
// A sound clip decoded and converted to the mixer's format (audio_format.h). WAV files are read
// by wav_reader.h, Ogg Vorbis files through libvorbisfile; the kind is told by the file's first
// bytes, not by its name. Other rates are resampled with libsoxr (sample_conversion.h).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/game_time.h"

namespace toydeck::audio {

// What a clip file may hold: far beyond any sound of a scene, there so that a broken or hostile
// file ends in a message instead of a crash or gigabytes of samples.
inline constexpr int kLowestClipRate = 4'000;     // Hz; a lower rate is a damaged header
inline constexpr int kHighestClipRate = 192'000;  // Hz
inline constexpr int kMostClipChannels = 8;
inline constexpr int kLongestClipSeconds = 600;  // ten minutes, 28.8 million samples at 48 kHz
inline constexpr std::uintmax_t kLargestClipFile = 256u << 20;
// A clip's decoded size is what the decoder gives before the clip is made mono at the mixer's
// rate: frames x channels x 4 bytes (32-bit floats). It is worked out from the file's header and
// refused before decoding, so a few megabytes of Ogg claiming hours of 8-channel sound take
// neither the memory nor the time. A pack's clips together decode to at most kMostDecodedPack.
inline constexpr std::uint64_t kMostDecodedClip = std::uint64_t{256} << 20;
inline constexpr std::uint64_t kMostDecodedPack = std::uint64_t{1} << 30;

// Held as 16-bit samples: the made clips are 16-bit files, so nothing is lost for them, and a
// scene's clips take half the memory they would as floats (the belt's 255 clips: 37 MB, not 74).
struct Clip {
  static constexpr float kFullScale = 32768.0f;

  std::vector<std::int16_t> samples;  // mono, kSampleRate, full scale is kFullScale

  // Samples of full scale [-1, 1], rounded to the nearest step and held inside the range.
  static Clip from_float(std::span<const float> samples);
  float at(std::size_t i) const { return samples[i] / kFullScale; }
  // How long it lasts, to the microsecond below.
  Micros length() const { return static_cast<Micros>(samples.size()) * 1'000'000 / kSampleRate; }
  std::vector<float> as_float() const;
};

// Either a clip or, when the bytes cannot be used, why (without the file's name).
struct ClipDecoding {
  std::shared_ptr<const Clip> clip;
  std::string error;
  std::uint64_t decoded_bytes = 0;  // the clip's decoded size, when it has one
  bool over_budget = false;         // refused for its decoded size
};

// `most_decoded`: the decoded size allowed, kMostDecodedClip or less (what a pack has left).
ClipDecoding decode_clip(std::span<const std::byte> bytes,
                         std::uint64_t most_decoded = kMostDecodedClip);
ClipDecoding load_clip_file(const std::filesystem::path& file,
                            std::uint64_t most_decoded = kMostDecodedClip);

// A decoded size for messages: "1.02 GiB", "256 MiB", "12.50 KiB" (cut to two decimals).
std::string decoded_size_text(std::uint64_t bytes);
// Said after a pack clip's refusal when the budget it missed was what its pack had left.
std::string pack_budget_left(std::uint64_t pack_budget);

// Why the bytes or the file cannot be used as a clip, or empty when they can: decoded as above,
// every sample read, but nothing converted or kept, so that checking a pack at another rate does
// not pay for resampling it (a clip that reads resamples: every rate a clip may have converts).
std::string clip_problem(std::span<const std::byte> bytes);
std::string clip_file_problem(const std::filesystem::path& file);
// The same check with its decoded size: `error`, or empty and `decoded_bytes`; never a clip.
ClipDecoding check_clip_file(const std::filesystem::path& file,
                             std::uint64_t most_decoded = kMostDecodedClip);

}  // namespace toydeck::audio
