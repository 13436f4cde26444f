// SPDX-License-Identifier: MIT
#pragma once
// A player bound to one clip. play() starts the clip from its beginning, restarting it when it
// plays, so two plays in one call are heard once; sources sound together.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/sound_output.h"

namespace toydeck {

class SoundSource final : public Component {
 public:
  SoundSourceSettings settings;

  void play();
  // `listener` runs after each play, inside the call that plays: another component that follows
  // this sound (a Spotlight) sees exactly the state the player had.
  void on_play(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void on_build() override;
  VoiceId voice() const { return voice_; }
  // Whether the clip of the last play still sounds at game time `now`, for tools that show what
  // is heard (a looping clip sounds until the scene ends).
  bool playing(Micros now) const;

 private:
  void notify_listeners();
  VoiceId voice_ = -1;
  Micros last_play_ = -1;
  Micros length_ = 0;
  bool voice_traced_ = false;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace toydeck
