// SPDX-License-Identifier: MIT
#pragma once
// What the house client and the scripted client share: every AdClient call kept on an AdBoard,
// a load failing at once without a network path, and what is on screen for the renderer. Each
// client adds only how a load it has begun completes.
#include <string>
#include <vector>

#include "engine/ad_client.h"
#include "engine/reachability.h"
#include "platform/ads/ad_board.h"
#include "platform/ads/ad_slot.h"
#include "platform/ads/ad_view.h"

namespace toydeck::platform {

class BoardAdClient : public AdClient {
 public:
  // Unit identifiers are taken as given.
  AdHandle create_banner(const std::string& unit, AdSize size, AdPosition position) final;
  void load_banner(AdHandle banner, const AdRequest& request) final;
  AdHandle create_interstitial(const std::string& unit) final;
  void load_interstitial(AdHandle interstitial, const AdRequest& request) final;
  bool is_loaded(AdHandle interstitial) final;
  void show_interstitial(AdHandle interstitial) final;

  // Frame thread, for the renderer: loaded banners, then a shown full-screen advert on top.
  std::vector<AdView> on_screen() const { return board_.on_screen(); }
  // The full-screen advert's close control: back to the app.
  bool close_full_screen() { return board_.close_full_screen(); }

 protected:
  // `reachability` is asked on the frame thread at each load call; nullptr counts as always
  // reachable.
  explicit BoardAdClient(ReachabilityProvider* reachability) : reachability_(reachability) {}

  // A load has begun on `slot`, which stays where it is while the board lives: finish it now
  // or later, from any thread, or never.
  virtual void begin(AdSlot& slot, AdKind kind) = 0;

 private:
  void load(AdHandle handle, AdKind kind);

  ReachabilityProvider* reachability_;
  AdBoard board_;
};

}  // namespace toydeck::platform
