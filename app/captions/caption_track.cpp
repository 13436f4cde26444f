// SPDX-License-Identifier: MIT
#include "app/captions/caption_track.h"

#include <algorithm>
#include <limits>

#include "engine/audio/clip.h"
#include "engine/audio/clip_folders.h"
#include "engine/audio/clip_library.h"

namespace toydeck::app {

CaptionTrack::CaptionTrack(SoundOutput& output, CaptionWords words,
                           std::vector<std::filesystem::path> clip_folders,
                           std::vector<audio::ClipPack> packs)
    : output_(output),
      words_(std::move(words)),
      clip_folders_(std::move(clip_folders)),
      packs_(std::move(packs)) {}

// The settings are kept under the id the real output gave out, because `play` and `length` get
// only that id and need the clip and loop flag behind it.
VoiceId CaptionTrack::add_voice(const SoundSourceSettings& settings) {
  const VoiceId voice = output_.add_voice(settings);
  voices_[voice] = settings;
  return voice;
}

// The cached lengths stay: they belong to clip paths, not to voices, and hold for the next scene
// too.
void CaptionTrack::clear_voices(Micros at) {
  output_.clear_voices(at);
  voices_.clear();
  phrases_.clear();
}

Micros CaptionTrack::clip_length(const std::string& clip) const {
  // The 0 goes in before any decoding, so a clip that fails is remembered as 0 and not tried again
  // until `forget_clip` drops it.
  auto [it, fresh] = lengths_.try_emplace(clip, 0);
  if (fresh) {
    const auto inside = audio::path_inside_folder(clip);
    if (!inside) return 0;
    // The first file that decodes, as the outputs play it.
    for (const std::filesystem::path& file :
         audio::clip_candidates(packs_, clip_folders_, *inside)) {
      if (const auto decoded = audio::load_clip_file(file); decoded.clip) {
        it->second = decoded.clip->length();
        break;
      }
    }
  }
  return it->second;
}

void CaptionTrack::forget_clip(std::string_view clip) {
  output_.forget_clip(clip);
  const std::string key = audio::clip_key(std::filesystem::path(clip));
  // Compared by key, not by exact path, so a length stored under another spelling with the same
  // key goes too.
  std::erase_if(lengths_, [&](const auto& entry) { return audio::clip_key(entry.first) == key; });
  for (audio::ClipPack& pack : packs_) pack = audio::ClipPack::open(pack.folder());
}

void CaptionTrack::play(VoiceId voice, Micros at) {
  output_.play(voice, at);
  auto settings = voices_.find(voice);
  // The sound has already been passed on, so an unknown voice loses only its caption.
  if (settings == voices_.end()) return;
  const std::string* words = words_.of(settings->second.clip);
  if (!words) return;
  // The restarted phrase is appended again below, so it moves to the end: voices 1, 2, then 1
  // again leave 2, 1.
  std::erase_if(phrases_, [voice](const Phrase& p) { return p.voice == voice; });
  // A loop has no end of its own. Half the maximum outlasts any run and still leaves room for `at
  // + length` not to overflow.
  const Micros length =
      settings->second.loop ? std::numeric_limits<Micros>::max() / 2 : this->length(voice);
  if (length <= 0) return;
  phrases_.push_back({settings->second.clip, *words, at, at + length, voice});
}

bool CaptionTrack::show_in(platform::CaptionStrip& strip) const {
  // With both ends given, std::equal also finds a difference in the number of lines, so a phrase
  // that ended counts as a change.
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
  // The end is exclusive: a phrase played at 1000 for 500 is still there at 1499 and gone at 1500.
  std::erase_if(phrases_, [now](const Phrase& p) { return p.end <= now; });
}

Micros CaptionTrack::length(VoiceId voice) const {
  if (Micros known = output_.length(voice); known > 0) return known;
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.clip.empty()) return 0;
  return clip_length(it->second.clip);
}

}  // namespace toydeck::app
