// SPDX-License-Identifier: MIT
#include "shell/navigation.h"

#include "engine/component_type.h"
#include "engine/runtime.h"

namespace toydeck::shell {

// Loadscene

namespace {
// Scene changes start either from an operation that runs a timed sequence or from a key checked
// every frame, and each ends in a call on the runtime.
constexpr float kLoadDelaySeconds = 0.5f;
}

ComponentType Loadscene::component_type() {
  return TypeBuilder<Loadscene>("Loadscene").scene_op("LoadScene", &Loadscene::LoadScene).build();
}

void Loadscene::LoadScene(const std::string& sceneName) {
  // Returns at once; the half second counts from each call's own start.
  start(RemoveAfterSeconds(sceneName));
}

Sequence Loadscene::RemoveAfterSeconds(std::string sceneName) {
  co_await wait(kLoadDelaySeconds);
  runtime().load_scene(sceneName);
}

// Backtomenu

ComponentType Backtomenu::component_type() {
  return TypeBuilder<Backtomenu>("Backtomenu").build();
}

void Backtomenu::on_frame() {
  // Quitapp tests the same key, so a scene carrying both components would request both the menu
  // and the exit.
  if (runtime().key_down(Key::Escape)) runtime().load_scene("Menu");
}

// Quitapp

ComponentType Quitapp::component_type() {
  return TypeBuilder<Quitapp>("Quitapp").build();
}

void Quitapp::on_frame() {
  if (runtime().key_down(Key::Escape)) runtime().quit();
}

}  // namespace toydeck::shell
