// SPDX-License-Identifier: MIT
#include "platform/ads/scripted_ad_client.h"

#include <utility>

namespace toydeck::platform {

ScriptedAdClient::ScriptedAdClient(ReachabilityProvider* reachability,
                                   std::vector<Creative> creatives)
    : BoardAdClient(reachability), creatives_(std::move(creatives)) {}

void ScriptedAdClient::advance(Micros now) {
  now_ = now;
  const auto due = [now](const PendingLoad& load) { return load.due <= now; };
  for (const PendingLoad& load : pending_) {
    if (due(load)) load.slot->finish(creatives_.next());
  }
  std::erase_if(pending_, due);
}

void ScriptedAdClient::begin(AdSlot& slot, AdKind) {
  // A load that never completes stays in flight: the advert is simply never loaded.
  if (load_after_) pending_.push_back({&slot, now_ + *load_after_});
}

}  // namespace toydeck::platform
