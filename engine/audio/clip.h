#pragma once
// A sound clip decoded and converted to the mixer's format (audio_format.h). WAV files are read
// through SDL, Ogg Vorbis files through stb_vorbis; the kind is told by the file's first bytes,
// not by its name.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace toydeck::audio {

struct Clip {
  std::vector<float> samples;  // mono, kSampleRate, full scale is [-1, 1]
};

// Either a clip or, when the bytes cannot be used, why (without the file's name).
struct ClipDecoding {
  std::shared_ptr<const Clip> clip;
  std::string error;
};

ClipDecoding decode_clip(std::span<const std::byte> bytes);
ClipDecoding load_clip_file(const std::filesystem::path& file);

}  // namespace toydeck::audio
