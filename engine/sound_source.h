#pragma once
// A player bound to one clip. play() starts the clip from its beginning, restarting it when it
// plays, so two plays in one call are heard once; sources sound together.
#include "engine/component.h"
#include "engine/sound_output.h"

namespace toydeck {

class SoundSource final : public Component {
 public:
  SoundSourceSettings settings;

  void play();
  void on_build() override;
  VoiceId voice() const { return voice_; }
  // Whether the clip of the last play still sounds at game time `now`, for tools that show what
  // is heard (a looping clip sounds until the scene ends).
  bool playing(Micros now) const;

 private:
  VoiceId voice_ = -1;
  Micros last_play_ = -1;
  Micros length_ = 0;
};

}  // namespace toydeck
