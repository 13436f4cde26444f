// SPDX-License-Identifier: MIT
#pragma once
// Connectivity in a browser: the page's online and offline events (navigator.onLine), told to
// the app as they come. A browser does not say which kind of network it has, so "online" shows
// as a local network.
#include "engine/reachability.h"

namespace toydeck::platform {

class BrowserReachability final : public ReachabilityProvider {
 public:
  Reachability reachability() override { return value_; }
  void set_online(bool online) {
    value_ = online ? Reachability::LocalAreaNetwork : Reachability::NotReachable;
  }

 private:
  Reachability value_ = Reachability::LocalAreaNetwork;
};

}  // namespace toydeck::platform
