// SPDX-License-Identifier: MIT
#include "engine/tracing_ad_client.h"

#include "engine/runtime.h"

namespace toydeck {

// Each call is traced and then forwarded to inner_ when there is one. Without it, creations still
// return distinct handles, loads and shows end at the trace, and is_loaded answers false.
AdHandle TracingAdClient::create_banner(const std::string& unit, AdSize size, AdPosition position) {
  runtime_.trace("ad", {{"op", "create_banner"},
                        {"unit", unit},
                        {"size", std::to_string(size.width) + "x" + std::to_string(size.height)},
                        {"position", to_string(position)}});
  // Banners and interstitials draw on the same counter, so a banner made first gets 0 and an
  // interstitial after it gets 1.
  return inner_ ? inner_->create_banner(unit, size, position) : next_fake_++;
}

void TracingAdClient::load_banner(AdHandle banner, const AdRequest& request) {
  runtime_.trace("ad", {{"op", "load_banner"}});
  if (inner_) inner_->load_banner(banner, request);
}

AdHandle TracingAdClient::create_interstitial(const std::string& unit) {
  runtime_.trace("ad", {{"op", "create_interstitial"}, {"unit", unit}});
  return inner_ ? inner_->create_interstitial(unit) : next_fake_++;
}

void TracingAdClient::load_interstitial(AdHandle interstitial, const AdRequest& request) {
  runtime_.trace("ad", {{"op", "load_interstitial"}});
  if (inner_) inner_->load_interstitial(interstitial, request);
}

bool TracingAdClient::is_loaded(AdHandle interstitial) {
  // Asked before tracing, unlike the other calls, because the event carries the answer.
  bool result = inner_ && inner_->is_loaded(interstitial);
  runtime_.trace("ad", {{"op", "is_loaded"}, {"result", result}});
  return result;
}

void TracingAdClient::show_interstitial(AdHandle interstitial) {
  runtime_.trace("ad", {{"op", "show_interstitial"}});
  if (inner_) inner_->show_interstitial(interstitial);
}

}  // namespace toydeck
