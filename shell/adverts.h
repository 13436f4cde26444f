// SPDX-License-Identifier: MIT
#pragma once
// The adverts: a banner and a full-screen advert requested on a timer, and the two panels that
// cover the wait for them and hide on a timer.
#include <optional>
#include <string>

#include "engine/ad_client.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck::shell {

// Requests a standard-size banner at the bottom-right corner five seconds after its first frame.
// The client shows it once loaded; the app never hides or removes it.
class Ads_Banner final : public Component {
 public:
  // Every component made requests `unit`.
  static ComponentType component_type(std::string unit);

  explicit Ads_Banner(std::string unit) : unit_(std::move(unit)) {}

  void on_first_frame() override;

 private:
  void RequestBanner();  // reached by the delayed call only

  std::string unit_;
  std::optional<AdHandle> banner_;  // unset until the request runs
};

// Requests a full-screen advert at its first frame and shows it three seconds later if it has
// loaded by then; otherwise it is passed over for this visit of the scene.
class Ads_Interstitial final : public Component {
 public:
  // Every component made requests `unit`.
  static ComponentType component_type(std::string unit);

  explicit Ads_Interstitial(std::string unit) : unit_(std::move(unit)) {}

  void on_first_frame() override;
  // Requests a new advert in place of any held one; schedules no show of its own.
  void RequestInterstitial();

 private:
  void _ShowFullScreen();  // reached by the delayed call only

  std::string unit_;
  std::optional<AdHandle> _interstitial;  // the advert created last; unset until requested
};

// Hides the advert-loading panel three seconds after this component's first frame.
class DestroyLoadAds final : public Component {
 public:
  static ComponentType component_type();

  Ref<SceneObject> LoadAds{"LoadAds"};

  void on_first_frame() override;
  // Shows this component's own object, not LoadAds.
  void ActivateMe();

 private:
  Sequence RemoveAfterSeconds(float seconds);
};

// Hides the advert-waiting panel three seconds after this component is created, which is a
// frame earlier than a first-frame start when the scene is loaded by name.
class Destroy_Ads final : public Component {
 public:
  static ComponentType component_type();

  Ref<SceneObject> WaitAds{"WaitAds"};

  void on_create() override;

 private:
  Sequence RemoveAfterSeconds(float seconds);
};

}  // namespace toydeck::shell
