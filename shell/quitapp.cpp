/*
 * Each frame, polls the Escape key and asks the runtime to quit while it is down.
 */
#include "shell/quitapp.h"

#include "engine/runtime.h"

namespace toydeck::shell {

void Quitapp::on_frame() {
  if (runtime().key_down(Key::Escape)) runtime().quit();
}

}  // namespace toydeck::shell
