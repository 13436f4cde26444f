// SPDX-License-Identifier: MIT
#include "engine/sound_source.h"

#include <cmath>

#include "engine/object.h"
#include "engine/runtime.h"

namespace toydeck {

// Takes a voice from the sound output at build time and starts it on each play, recording the time
// and clip length, tracing when that is on, and calling the listeners last. playing() judges from
// the recorded values without asking the output.
void SoundSource::on_build() {
  voice_ = runtime().sound().add_voice(settings);
}

void SoundSource::play() {
  Runtime& rt = runtime();
  if (voice_ >= 0) {
    rt.sound().play(voice_, rt.now());
    length_ = rt.sound().length(voice_);
  }
  last_play_ = rt.now();
  if (!rt.tracing()) return notify_listeners();
  if (!voice_traced_ && !settings.clip.empty()) {
    // What a play of this source sounds like, once a scene: enough to rebuild the mix.
    voice_traced_ = true;
    // Rounding to six places drops the float's noise: 0.1f traces as 0.1, not 0.10000000149.
    rt.trace("voice", {{"obj", object().path()},
                       {"clip", settings.clip},
                       {"volume", std::round(double{settings.volume} * 1e6) / 1e6},
                       {"loop", settings.loop}});
  }
  nlohmann::json event{{"obj", object().path()}};
  if (length_ > 0) event["length"] = micros_to_seconds(length_);
  rt.trace("play", std::move(event));
  notify_listeners();
}

void SoundSource::notify_listeners() {
  for (const auto& listener : listeners_) listener();
}

// The end is exclusive: a play at 100 of length 50 is over at 150. With length 0, even a looping
// source is not playing.
bool SoundSource::playing(Micros now) const {
  if (last_play_ < 0 || length_ <= 0) return false;
  return settings.loop || now < last_play_ + length_;
}

}  // namespace toydeck
