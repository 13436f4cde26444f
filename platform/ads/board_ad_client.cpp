// SPDX-License-Identifier: MIT
#include "platform/ads/board_ad_client.h"

namespace toydeck::platform {

// Turns client calls into board calls, dropping the unit and the request, which the board has no
// use for. Both load calls meet in load(), which names the kind so that a handle of the other kind
// starts nothing.
AdHandle BoardAdClient::create_banner(const std::string&, AdSize size, AdPosition position) {
  return board_.add_banner(size, position);
}

void BoardAdClient::load_banner(AdHandle banner, const AdRequest&) {
  load(banner, AdKind::Banner);
}

AdHandle BoardAdClient::create_interstitial(const std::string&) {
  return board_.add_full_screen();
}

void BoardAdClient::load_interstitial(AdHandle interstitial, const AdRequest&) {
  load(interstitial, AdKind::FullScreen);
}

bool BoardAdClient::is_loaded(AdHandle interstitial) {
  return board_.is_loaded(interstitial);
}

void BoardAdClient::show_interstitial(AdHandle interstitial) {
  board_.show(interstitial);
}

void BoardAdClient::load(AdHandle handle, AdKind kind) {
  // A null slot means nothing is left to finish, so begin() sees only slots in the Loading state.
  if (AdSlot* slot = board_.begin_load(handle, kind, reachability_)) begin(*slot, kind);
}

}  // namespace toydeck::platform
