/*
 * Starts a hide timer on WaitAds as soon as the component is created, with no further trigger
 * needed.
 */
#include "shell/destroy_ads.h"

#include "shell/hide_timer.h"

namespace toydeck::shell {

namespace {
constexpr float kPanelSeconds = 3.0f;
}

void Destroy_Ads::on_create() {
  start(RemoveAfterSeconds(kPanelSeconds));
}

Sequence Destroy_Ads::RemoveAfterSeconds(float seconds) {
  return hide_after(seconds, WaitAds);
}

}  // namespace toydeck::shell
