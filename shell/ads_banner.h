#pragma once
// Requests a standard-size banner at the bottom-right corner five seconds after its first frame.
// The client shows it once loaded; the app never hides or removes it.
#include <optional>
#include <string>

#include "engine/ad_client.h"
#include "engine/component.h"
#include "shell/shell_types.h"

namespace toydeck::shell {

class Ads_Banner final : public Component {
 public:
  explicit Ads_Banner(std::string unit = {}) : unit_(std::move(unit)) {}

  void on_first_frame() override;

 private:
  friend void register_shell_types(TypeRegistry&, const AdUnits&);
  void RequestBanner();  // reached by the delayed call only

  std::string unit_;
  std::optional<AdHandle> banner_;  // unset until the request runs
};

}  // namespace toydeck::shell
