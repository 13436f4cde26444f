// SPDX-License-Identifier: MIT
#include "platform/ads/ad_board.h"

#include <cstddef>
#include <utility>

namespace toydeck::platform {

// Keeps adverts in one list that only grows and uses an advert's index as its handle, so a handle
// stays valid for the board's life. Calls that take a handle look it up by range and kind before
// touching the advert. Once its slot is loaded, a banner appears by itself, while a full-screen
// advert waits for show(). The view list is rebuilt from that state on each request.
AdHandle AdBoard::add_banner(AdSize size, AdPosition position) {
  adverts_.emplace_back(AdKind::Banner, size, position);
  return static_cast<AdHandle>(adverts_.size() - 1);
}

AdHandle AdBoard::add_full_screen() {
  adverts_.emplace_back(AdKind::FullScreen, AdSize{}, AdPosition::Center);
  return static_cast<AdHandle>(adverts_.size() - 1);
}

// A handle of the other kind finds nothing, just like one out of range.
const AdBoard::Advert* AdBoard::find(AdHandle handle, AdKind kind) const {
  if (handle < 0 || static_cast<std::size_t>(handle) >= adverts_.size()) return nullptr;
  const Advert& advert = adverts_[static_cast<std::size_t>(handle)];
  return advert.kind == kind ? &advert : nullptr;
}

AdBoard::Advert* AdBoard::find(AdHandle handle, AdKind kind) {
  return const_cast<Advert*>(std::as_const(*this).find(handle, kind));
}

AdSlot* AdBoard::begin_load(AdHandle handle, AdKind kind, ReachabilityProvider* reachability) {
  Advert* advert = find(handle, kind);
  if (advert == nullptr || !advert->slot.begin_load()) return nullptr;
  // Asked once the slot is already Loading, so the refusal is recorded as Failed and a later call
  // may try again.
  if (reachability != nullptr && reachability->reachability() == Reachability::NotReachable) {
    advert->slot.fail();
    return nullptr;
  }
  return &advert->slot;
}

bool AdBoard::is_loaded(AdHandle full_screen) const {
  const Advert* advert = find(full_screen, AdKind::FullScreen);
  return advert != nullptr && advert->slot.loaded();
}

void AdBoard::show(AdHandle full_screen) {
  Advert* advert = find(full_screen, AdKind::FullScreen);
  if (advert == nullptr || advert->shown || !advert->slot.loaded()) return;
  // Closing does not clear this flag, so a closed advert cannot be reopened. Showing another
  // loaded one meanwhile takes over the top place.
  advert->shown = true;
  full_screen_on_top_ = full_screen;
}

bool AdBoard::close_full_screen() {
  const bool was_open = full_screen_on_top_.has_value();
  full_screen_on_top_.reset();
  return was_open;
}

std::vector<AdView> AdBoard::on_screen() const {
  std::vector<AdView> views;
  for (std::size_t i = 0; i < adverts_.size(); ++i) {
    const Advert& advert = adverts_[i];
    if (advert.kind != AdKind::Banner || !advert.slot.loaded()) continue;
    views.push_back({AdKind::Banner, static_cast<AdHandle>(i),
                     banner_rect(advert.size, advert.position), std::nullopt,
                     advert.slot.creative()});
  }
  if (full_screen_on_top_) {
    // Needs no loaded() test: show() let only a loaded advert in, and a loaded slot refuses
    // another load.
    const Advert& advert = adverts_[static_cast<std::size_t>(*full_screen_on_top_)];
    views.push_back({AdKind::FullScreen, *full_screen_on_top_, kFullScreenRect, kCloseRect,
                     advert.slot.creative()});
  }
  return views;
}

}  // namespace toydeck::platform
