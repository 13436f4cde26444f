#include "engine/sound_source.h"

#include "engine/object.h"
#include "engine/runtime.h"

namespace toydeck {

void SoundSource::on_build() { voice_ = runtime().sound().add_voice(settings); }

void SoundSource::play() {
  Runtime& rt = runtime();
  if (rt.tracing()) rt.trace("play", {{"obj", object().path()}});
  if (voice_ >= 0) rt.sound().play(voice_, rt.now());
}

}  // namespace toydeck
