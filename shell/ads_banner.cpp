/*
 * Schedules RequestBanner by name at the first frame; that call creates the banner, keeps its
 * handle and asks the ad client to load it.
 */
#include "shell/ads_banner.h"

#include "engine/runtime.h"

namespace toydeck::shell {

namespace {
constexpr float kBannerDelaySeconds = 5.0f;
}

void Ads_Banner::on_first_frame() {
  invoke("RequestBanner", kBannerDelaySeconds);
}

void Ads_Banner::RequestBanner() {
  AdClient& ads = runtime().ads();
  banner_ = ads.create_banner(unit_, AdSize{} /* the standard 320x50 */, AdPosition::BottomRight);
  const AdRequest request{};
  ads.load_banner(*banner_, request);
}

}  // namespace toydeck::shell
