// SPDX-License-Identifier: MIT
#include "engine/visibility_timer.h"

#include "engine/object.h"

namespace toydeck {

namespace {
// The delay is converted and passed by value at the call, so changing `seconds` later affects only
// new timers, not those already waiting.
Sequence set_after(Micros delay, SceneObject& target, bool value) {
  co_await Wait{delay};
  target.set_active(value);
}
}  // namespace

void VisibilityTimer::ShowLater() {
  start(set_after(seconds_to_micros(seconds), object(), true));
}

void VisibilityTimer::HideLater() {
  start(set_after(seconds_to_micros(seconds), object(), false));
}

}  // namespace toydeck
