/*
 * Asks about the Escape key every frame and loads the scene named "Menu".
 */
#include "shell/backtomenu.h"

#include "engine/runtime.h"

namespace toydeck::shell {

void Backtomenu::on_frame() {
  if (runtime().key_down(Key::Escape)) runtime().load_scene("Menu");
}

}  // namespace toydeck::shell
