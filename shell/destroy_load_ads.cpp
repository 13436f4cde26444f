/*
 * Starts a hide timer on LoadAds at the first frame; ActivateMe only activates the component's own
 * object and leaves that timer running.
 */
#include "shell/destroy_load_ads.h"

#include "shell/hide_timer.h"

namespace toydeck::shell {

namespace {
constexpr float kPanelSeconds = 3.0f;
}

void DestroyLoadAds::on_first_frame() {
  start(RemoveAfterSeconds(kPanelSeconds));
}

void DestroyLoadAds::ActivateMe() {
  object().set_active(true);
}

Sequence DestroyLoadAds::RemoveAfterSeconds(float seconds) {
  return hide_after(seconds, LoadAds);
}

}  // namespace toydeck::shell
