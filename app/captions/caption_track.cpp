// SPDX-License-Identifier: MIT
#include "app/captions/caption_track.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <limits>

#include "engine/audio/audio_format.h"
#include "engine/audio/clip.h"
#include "engine/audio/clip_folders.h"
#include "engine/audio/clip_library.h"

namespace toydeck::app {

namespace {

std::uint32_t le32(const char* p) {
  return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8 |
         std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
}

// A WAV file's length from its header alone (the 'fmt ' and 'data' chunks); 0 when the file is
// not a WAV file this can read.
Micros wav_length(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<char, 12> riff{};
  if (!in.read(riff.data(), 12) || std::string_view(riff.data(), 4) != "RIFF" ||
      std::string_view(riff.data() + 8, 4) != "WAVE")
    return 0;
  std::uint32_t bytes_per_second = 0;
  for (int chunks = 0; chunks < 64; ++chunks) {
    std::array<char, 8> head{};
    if (!in.read(head.data(), 8)) return 0;
    const std::string_view id(head.data(), 4);
    const std::uint32_t size = le32(head.data() + 4);
    if (id == "fmt " && size >= 16) {
      std::array<char, 16> fmt{};
      if (!in.read(fmt.data(), 16)) return 0;
      bytes_per_second = le32(fmt.data() + 8);
      in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
    } else if (id == "data") {
      if (bytes_per_second == 0) return 0;
      return Micros(double(size) / bytes_per_second * 1e6 + 0.5);
    } else {
      in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
    }
  }
  return 0;
}

}  // namespace

CaptionTrack::CaptionTrack(SoundOutput& output, CaptionWords words,
                           std::vector<std::filesystem::path> clip_folders,
                           std::vector<audio::ClipPack> packs)
    : output_(output),
      words_(std::move(words)),
      clip_folders_(std::move(clip_folders)),
      packs_(std::move(packs)) {}

VoiceId CaptionTrack::add_voice(const SoundSourceSettings& settings) {
  const VoiceId voice = output_.add_voice(settings);
  voices_[voice] = settings;
  return voice;
}

void CaptionTrack::clear_voices(Micros at) {
  output_.clear_voices(at);
  voices_.clear();
  phrases_.clear();
}

Micros CaptionTrack::clip_length(const std::string& clip) const {
  auto [it, fresh] = lengths_.try_emplace(clip, 0);
  if (fresh) {
    const auto inside = audio::path_inside_folder(clip);
    if (!inside) return 0;
    // The first file that gives a length, as the outputs play the first that decodes.
    for (const std::filesystem::path& file :
         audio::clip_candidates(packs_, clip_folders_, *inside)) {
      it->second = wav_length(file);
      if (it->second == 0) {  // another format: decode it once to count its samples
        const auto decoded = audio::load_clip_file(file);
        if (decoded.clip)
          it->second = Micros(double(decoded.clip->samples.size()) / audio::kSampleRate * 1e6);
      }
      if (it->second > 0) break;
    }
  }
  return it->second;
}

void CaptionTrack::forget_clip(std::string_view clip) {
  output_.forget_clip(clip);
  const std::string key = audio::clip_key(std::filesystem::path(clip));
  std::erase_if(lengths_, [&](const auto& entry) { return audio::clip_key(entry.first) == key; });
  for (audio::ClipPack& pack : packs_) pack = audio::ClipPack::open(pack.folder());
}

void CaptionTrack::play(VoiceId voice, Micros at) {
  output_.play(voice, at);
  auto settings = voices_.find(voice);
  if (settings == voices_.end()) return;
  const std::string* words = words_.of(settings->second.clip);
  if (!words) return;
  std::erase_if(phrases_, [voice](const Phrase& p) { return p.voice == voice; });
  const Micros length = settings->second.loop ? std::numeric_limits<Micros>::max() / 2
                                              : clip_length(settings->second.clip);
  if (length <= 0) return;
  phrases_.push_back({settings->second.clip, *words, at, at + length, voice});
}

bool CaptionTrack::show_in(platform::CaptionStrip& strip) const {
  const bool same =
      std::equal(strip.lines.begin(), strip.lines.end(), phrases_.begin(), phrases_.end(),
                 [](const std::string& line, const Phrase& p) { return line == p.words; });
  if (same) return false;
  strip.lines.clear();
  for (const Phrase& p : phrases_) strip.lines.push_back(p.words);
  return true;
}

void CaptionTrack::end_frame(Micros now) {
  output_.end_frame(now);
  std::erase_if(phrases_, [now](const Phrase& p) { return p.end <= now; });
}

Micros CaptionTrack::length(VoiceId voice) const {
  if (Micros known = output_.length(voice); known > 0) return known;
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.clip.empty()) return 0;
  return clip_length(it->second.clip);
}

}  // namespace toydeck::app
