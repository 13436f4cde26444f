// SPDX-License-Identifier: MIT
#pragma once
// Where sound sources send their plays: the real-time mixer behind the audio device, the
// offline WAV writer, or nothing. The frame thread is the only caller.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/game_time.h"

namespace toydeck {

struct SoundSourceSettings {
  std::string clip;  // path relative to the output's clip folder; empty = silent source
  float volume = 1.0f;
  bool loop = false;
  bool operator==(const SoundSourceSettings&) const = default;
};

using VoiceId = std::int32_t;

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // One voice per sound source, made when its scene is built.
  virtual VoiceId add_voice(const SoundSourceSettings& settings) = 0;
  // The scene ended at game time `at`: every voice stops there and is forgotten. What sounds
  // until then is heard, plays made at `at` itself are not.
  virtual void clear_voices(Micros at) = 0;
  // Start the voice's clip from its beginning at game time `at` (restarting it if it plays).
  virtual void play(VoiceId voice, Micros at) = 0;
  // The frame at game time `now` is over; an offline output renders up to it.
  virtual void end_frame(Micros now) = 0;
  // How long the voice's clip lasts; 0 when the output does not know (it plays nothing) or
  // the voice is silent. Traced with each play, so a timeline can draw sounds as long as they are.
  virtual Micros length(VoiceId voice) const = 0;
  // A clip file changed (live reload): `clip` is its path below its pack or clip folder, in any
  // extension. Voices made from now on read it again; voices made before keep what they have.
  virtual void forget_clip(std::string_view /*clip*/) {}
};

class NullSoundOutput final : public SoundOutput {
 public:
  VoiceId add_voice(const SoundSourceSettings&) override { return next_++; }
  void clear_voices(Micros) override { next_ = 0; }
  void play(VoiceId, Micros) override {}
  void end_frame(Micros) override {}
  Micros length(VoiceId) const override { return 0; }

 private:
  VoiceId next_ = 0;
};

}  // namespace toydeck
