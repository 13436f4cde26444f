/*
 * Passes the component's own object to the shared hide timer, or activates it directly.
 */
#include "shell/destroy_obj.h"

#include "shell/hide_timer.h"

namespace toydeck::shell {

void DestroyObj::ActivateMe() {
  object().set_active(true);
}

Sequence DestroyObj::RemoveAfterSeconds(float seconds) {
  return hide_after(seconds, object());
}

}  // namespace toydeck::shell
