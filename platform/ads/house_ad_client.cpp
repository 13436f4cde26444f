// SPDX-License-Identifier: MIT
#include "platform/ads/house_ad_client.h"

#include <utility>

namespace toydeck::platform {

// Checks each full-screen load against the cap and queues whatever passes for the worker.
HouseAdClient::HouseAdClient(HouseAdOptions options)
    : BoardAdClient(options.reachability),
      full_screen_every_(options.full_screen_every),
      now_(std::move(options.now)),
      worker_(std::move(options.creatives_file), options.load_time) {}

void HouseAdClient::begin(AdSlot& slot, AdKind kind) {
  if (kind == AdKind::FullScreen && full_screen_every_.count() > 0) {
    const auto now = now_();
    if (last_full_screen_ && now - *last_full_screen_ < full_screen_every_) {
      slot.fail();  // capped: nothing to show this time
      return;
    }
    // Only an accepted load moves this time, so capped requests do not lengthen the wait: with 180
    // s, a load at 0 passes, one at 100 s fails and one at 180 s passes.
    last_full_screen_ = now;
  }
  worker_.enqueue(&slot);
}

}  // namespace toydeck::platform
