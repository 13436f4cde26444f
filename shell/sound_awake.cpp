/*
 * Passes each request straight on to the referenced sound source.
 */
#include "shell/sound_awake.h"

#include "engine/sound_source.h"

namespace toydeck::shell {

void SoundAwake::Sounder() {
  run->play();
}

}  // namespace toydeck::shell
