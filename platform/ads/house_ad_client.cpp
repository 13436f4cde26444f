#include "platform/ads/house_ad_client.h"

#include <utility>

namespace toydeck::platform {

HouseAdClient::HouseAdClient(HouseAdOptions options)
    : reachability_(options.reachability),
      worker_(std::move(options.creatives_file), options.load_time) {}

AdHandle HouseAdClient::create_banner(const std::string&, AdSize size, AdPosition position) {
  return board_.add_banner(size, position);
}

void HouseAdClient::load_banner(AdHandle banner, const AdRequest&) {
  load(banner, AdKind::Banner);
}

AdHandle HouseAdClient::create_interstitial(const std::string&) {
  return board_.add_full_screen();
}

void HouseAdClient::load_interstitial(AdHandle interstitial, const AdRequest&) {
  load(interstitial, AdKind::FullScreen);
}

bool HouseAdClient::is_loaded(AdHandle interstitial) {
  return board_.is_loaded(interstitial);
}

void HouseAdClient::show_interstitial(AdHandle interstitial) {
  board_.show(interstitial);
}

void HouseAdClient::load(AdHandle handle, AdKind kind) {
  if (AdSlot* slot = board_.begin_load(handle, kind, reachability_)) worker_.enqueue(slot);
}

}  // namespace toydeck::platform
