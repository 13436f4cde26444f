// SPDX-License-Identifier: MIT
#pragma once
// Records every advertising-client call as an `ad` trace event, then passes it on.
#include "engine/ad_client.h"

namespace toydeck {

class Runtime;

class TracingAdClient final : public AdClient {
 public:
  TracingAdClient(Runtime& runtime, AdClient* inner) : runtime_(runtime), inner_(inner) {}

  AdHandle create_banner(const std::string& unit, AdSize size, AdPosition position) override;
  void load_banner(AdHandle banner, const AdRequest& request) override;
  AdHandle create_interstitial(const std::string& unit) override;
  void load_interstitial(AdHandle interstitial, const AdRequest& request) override;
  bool is_loaded(AdHandle interstitial) override;
  void show_interstitial(AdHandle interstitial) override;

 private:
  Runtime& runtime_;
  AdClient* inner_;  // may be null: no adverts at all
  AdHandle next_fake_ = 0;
};

}  // namespace toydeck
