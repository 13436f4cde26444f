// SPDX-License-Identifier: MIT
#include "shell/adverts.h"

#include <memory>

#include "engine/component_type.h"
#include "engine/runtime.h"
#include "shell/timed_visibility.h"

namespace toydeck::shell {

namespace {
// Two components ask the ad client for adverts, and two more hide panels by timer. The timers run
// independently of the adverts: no panel waits for a load to finish. Delayed calls go by name, so
// the text given to invoke has to match a private_op name in the same type's description.
constexpr float kBannerDelaySeconds = 5.0f;
constexpr float kShowDelaySeconds = 3.0f;  // of the full-screen advert
constexpr float kPanelSeconds = 3.0f;      // of both panels
}  // namespace

// Ads_Banner

ComponentType Ads_Banner::component_type(std::string unit) {
  // The factory holds its own copy of the unit and passes it to each component it makes, so the
  // caller's string need not outlive this call.
  return TypeBuilder<Ads_Banner>("Ads_Banner")
      .factory([unit = std::move(unit)] { return std::make_unique<Ads_Banner>(unit); })
      .private_op("RequestBanner", &Ads_Banner::RequestBanner)
      .build();
}

void Ads_Banner::on_first_frame() {
  invoke("RequestBanner", kBannerDelaySeconds);
}

void Ads_Banner::RequestBanner() {
  AdClient& ads = runtime().ads();
  // The handle is stored before the load, which reads it back through banner_.
  banner_ = ads.create_banner(unit_, AdSize{} /* the standard 320x50 */, AdPosition::BottomRight);
  const AdRequest request{};
  ads.load_banner(*banner_, request);
}

// Ads_Interstitial

ComponentType Ads_Interstitial::component_type(std::string unit) {
  return TypeBuilder<Ads_Interstitial>("Ads_Interstitial")
      .factory([unit = std::move(unit)] { return std::make_unique<Ads_Interstitial>(unit); })
      .op("RequestInterstitial", &Ads_Interstitial::RequestInterstitial)
      .private_op("_ShowFullScreen", &Ads_Interstitial::_ShowFullScreen)
      .build();
}

void Ads_Interstitial::on_first_frame() {
  // Requesting first means the delayed look finds a handle. An advert loaded after 2 seconds is
  // shown at 3; one that takes 4 is not.
  RequestInterstitial();
  invoke("_ShowFullScreen", kShowDelaySeconds);
}

void Ads_Interstitial::RequestInterstitial() {
  AdClient& ads = runtime().ads();
  // A repeat request before the delayed look makes that look test the newer advert.
  _interstitial = ads.create_interstitial(unit_);
  ads.load_interstitial(*_interstitial, AdRequest{});
}

// One look at the loaded state, no retry: an advert that loads later is never shown.
void Ads_Interstitial::_ShowFullScreen() {
  if (!_interstitial) throw_null_reference("_interstitial");
  AdClient& ads = runtime().ads();
  if (ads.is_loaded(*_interstitial)) ads.show_interstitial(*_interstitial);
}

// DestroyLoadAds

ComponentType DestroyLoadAds::component_type() {
  return TypeBuilder<DestroyLoadAds>("DestroyLoadAds")
      .ref(&DestroyLoadAds::LoadAds)
      .op("ActivateMe", &DestroyLoadAds::ActivateMe)
      .build();
}

void DestroyLoadAds::on_first_frame() {
  start(RemoveAfterSeconds(kPanelSeconds));
}

void DestroyLoadAds::ActivateMe() {
  object().set_active(true);
}

Sequence DestroyLoadAds::RemoveAfterSeconds(float seconds) {
  // LoadAds goes by reference, so this component must outlive the wait.
  return hide_after(seconds, LoadAds);
}

// Destroy_Ads

ComponentType Destroy_Ads::component_type() {
  return TypeBuilder<Destroy_Ads>("Destroy_Ads").ref(&Destroy_Ads::WaitAds).build();
}

void Destroy_Ads::on_create() {
  start(RemoveAfterSeconds(kPanelSeconds));
}

Sequence Destroy_Ads::RemoveAfterSeconds(float seconds) {
  return hide_after(seconds, WaitAds);
}

}  // namespace toydeck::shell
