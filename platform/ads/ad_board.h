// SPDX-License-Identifier: MIT
#pragma once
// The adverts a client has created and what of them is on screen: the bookkeeping both the
// house client and the scripted client share. Frame thread only, except that a loader may
// complete the AdSlot that `begin_load` hands it from any thread.
#include <deque>
#include <optional>
#include <vector>

#include "engine/ad_client.h"
#include "engine/reachability.h"
#include "platform/ads/ad_slot.h"
#include "platform/ads/ad_view.h"

namespace toydeck::platform {

class AdBoard {
 public:
  AdHandle add_banner(AdSize size, AdPosition position);
  AdHandle add_full_screen();

  // Starts loading advert `handle` of `kind`. Returns the slot for the loader to complete, or
  // nullptr when there is nothing to load: an unknown handle, a load already running or done,
  // or no network path (`reachability` says so; nullptr counts as reachable), which fails the
  // load on the spot.
  AdSlot* begin_load(AdHandle handle, AdKind kind, ReachabilityProvider* reachability);

  bool is_loaded(AdHandle full_screen) const;

  // Shows a loaded full-screen advert over the app, once; anything else is ignored.
  void show(AdHandle full_screen);

  // The close control: back to the app. False when no full-screen advert was shown.
  bool close_full_screen();

  // Every loaded banner, then the shown full-screen advert, if any, on top.
  std::vector<AdView> on_screen() const;

 private:
  struct Advert {
    Advert(AdKind k, AdSize s, AdPosition p) : kind(k), size(s), position(p) {}
    AdKind kind;
    AdSize size;
    AdPosition position;
    AdSlot slot;
    bool shown = false;
  };

  const Advert* find(AdHandle handle, AdKind kind) const;
  Advert* find(AdHandle handle, AdKind kind);

  // A deque keeps every slot where it is while more adverts are added, so a loader may hold on
  // to one.
  std::deque<Advert> adverts_;
  std::optional<AdHandle> full_screen_on_top_;
};

}  // namespace toydeck::platform
