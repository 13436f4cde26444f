#include "shell/ads_interstitial.h"

#include "engine/ref.h"
#include "engine/runtime.h"

namespace toydeck::shell {

namespace {
constexpr float kShowDelaySeconds = 3.0f;
}

void Ads_Interstitial::on_first_frame() {
  RequestInterstitial();
  invoke("_ShowFullScreen", kShowDelaySeconds);
}

void Ads_Interstitial::RequestInterstitial() {
  AdClient& ads = runtime().ads();
  _interstitial = ads.create_interstitial(unit_);
  ads.load_interstitial(*_interstitial, AdRequest{});
}

// One look at the loaded state, no retry: an advert that loads later is never shown.
void Ads_Interstitial::_ShowFullScreen() {
  if (!_interstitial) throw_null_reference("_interstitial");
  AdClient& ads = runtime().ads();
  if (ads.is_loaded(*_interstitial)) ads.show_interstitial(*_interstitial);
}

}  // namespace toydeck::shell
