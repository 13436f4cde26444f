#pragma once
// Requests a full-screen advert at its first frame and shows it three seconds later if it has
// loaded by then; otherwise it is passed over for this visit of the scene.
#include <optional>
#include <string>

#include "engine/ad_client.h"
#include "engine/component.h"
#include "shell/shell_types.h"

namespace toydeck::shell {

class Ads_Interstitial final : public Component {
 public:
  explicit Ads_Interstitial(std::string unit = {}) : unit_(std::move(unit)) {}

  void on_first_frame() override;
  // Requests a new advert in place of any held one; schedules no show of its own.
  void RequestInterstitial();

 private:
  friend void register_shell_types(TypeRegistry&, const AdUnits&);
  void _ShowFullScreen();  // reached by the delayed call only

  std::string unit_;
  std::optional<AdHandle> _interstitial;  // the advert created last; unset until requested
};

}  // namespace toydeck::shell
