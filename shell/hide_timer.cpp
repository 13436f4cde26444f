/*
 * Suspends for the given time, then deactivates a target held by reference, which must outlive the
 * wait.
 */
#include "shell/hide_timer.h"

namespace toydeck::shell {

Sequence hide_after(float seconds, SceneObject& target) {
  co_await wait(seconds);
  target.set_active(false);
}

Sequence hide_after(float seconds, const Ref<SceneObject>& target) {
  co_await wait(seconds);
  target->set_active(false);
}

}  // namespace toydeck::shell
