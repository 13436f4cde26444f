/*
 * Starts a sequence for each request, which waits half a second and then has the runtime load the
 * scene by name.
 */
#include "shell/loadscene.h"

#include "engine/runtime.h"

namespace toydeck::shell {

namespace {
constexpr float kLoadDelaySeconds = 0.5f;
}

void Loadscene::LoadScene(const std::string& sceneName) {
  start(RemoveAfterSeconds(sceneName));
}

Sequence Loadscene::RemoveAfterSeconds(std::string sceneName) {
  co_await wait(kLoadDelaySeconds);
  runtime().load_scene(sceneName);
}

}  // namespace toydeck::shell
