// SPDX-License-Identifier: MIT
#pragma once
// What is being said right now: a sound output in front of the real one that notes every play of
// a clip that has words (CaptionWords) as a phrase, sounding from the play for as long as its clip
// lasts, as the real output knows it. Plays pass on to the real output unchanged. A source played
// again while its phrase sounds restarts it, as the sound does; a scene change ends every phrase.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/captions/caption_words.h"
#include "engine/audio/clip_pack.h"
#include "engine/sound_output.h"
#include "ui/caption_strip.h"

namespace toydeck::app {

struct Phrase {
  std::string clip;  // below the clip folder
  std::string words;
  Micros start = 0;
  Micros end = 0;  // the first moment it no longer sounds
  VoiceId voice = -1;
};

class CaptionTrack final : public SoundOutput {
 public:
  // The real output gives each clip's length. Only when it plays nothing (a run without --wav,
  // no sound device) is the clip decoded here, once, where the outputs read it: `packs`, then
  // `clip_folders` (audio/clip_folders.h).
  CaptionTrack(SoundOutput& output, CaptionWords words,
               std::vector<std::filesystem::path> clip_folders,
               std::vector<audio::ClipPack> packs = {});

  VoiceId add_voice(const SoundSourceSettings& settings) override;
  void clear_voices(Micros at) override;
  void play(VoiceId voice, Micros at) override;
  void end_frame(Micros now) override;
  // The output's own figure, or the clip file's when the output plays nothing (a run without
  // --wav), so traces carry sound lengths either way.
  Micros length(VoiceId voice) const override;
  void forget_clip(std::string_view clip) override;

  // The phrases sounding at `now` (start <= now < end), in the order they started. Valid until
  // the next play or frame.
  const std::vector<Phrase>& sounding() const { return phrases_; }

  // Puts the sounding phrases' words into the strip's lines; true when they changed, so that a
  // front end that draws only on change knows to draw.
  bool show_in(platform::CaptionStrip& strip) const;

  // How long a clip lasts, decoded from its file once; 0 when it cannot be decoded.
  Micros clip_length(const std::string& clip) const;

 private:
  SoundOutput& output_;
  CaptionWords words_;
  std::vector<std::filesystem::path> clip_folders_;
  std::vector<audio::ClipPack> packs_;
  std::unordered_map<VoiceId, SoundSourceSettings> voices_;
  mutable std::unordered_map<std::string, Micros> lengths_;  // decoded once per clip
  std::vector<Phrase> phrases_;
};

}  // namespace toydeck::app
