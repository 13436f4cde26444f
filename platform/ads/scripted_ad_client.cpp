#include "platform/ads/scripted_ad_client.h"

#include <utility>

namespace toydeck::platform {

ScriptedAdClient::ScriptedAdClient(ReachabilityProvider* reachability,
                                   std::vector<Creative> creatives)
    : reachability_(reachability), creatives_(std::move(creatives)) {}

void ScriptedAdClient::advance(Micros now) {
  now_ = now;
  const auto due = [now](const PendingLoad& load) { return load.due <= now; };
  for (const PendingLoad& load : pending_) {
    if (due(load)) load.slot->finish(creatives_.next());
  }
  std::erase_if(pending_, due);
}

AdHandle ScriptedAdClient::create_banner(const std::string&, AdSize size, AdPosition position) {
  return board_.add_banner(size, position);
}

void ScriptedAdClient::load_banner(AdHandle banner, const AdRequest&) {
  load(banner, AdKind::Banner);
}

AdHandle ScriptedAdClient::create_interstitial(const std::string&) {
  return board_.add_full_screen();
}

void ScriptedAdClient::load_interstitial(AdHandle interstitial, const AdRequest&) {
  load(interstitial, AdKind::FullScreen);
}

bool ScriptedAdClient::is_loaded(AdHandle interstitial) {
  return board_.is_loaded(interstitial);
}

void ScriptedAdClient::show_interstitial(AdHandle interstitial) {
  board_.show(interstitial);
}

void ScriptedAdClient::load(AdHandle handle, AdKind kind) {
  AdSlot* slot = board_.begin_load(handle, kind, reachability_);
  // A load that never completes stays in flight: the advert is simply never loaded.
  if (slot != nullptr && load_after_) pending_.push_back({slot, now_ + *load_after_});
}

}  // namespace toydeck::platform
