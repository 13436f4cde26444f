// SPDX-License-Identifier: MIT
#pragma once
// The desktop advertising client: it serves house adverts, creatives that promote the app's own
// scenes, from a creatives file. A load takes a set time on a worker thread, as a network load
// would, and fails when the device has no network path. Frame-thread calls never wait for the
// worker. Unit identifiers are taken as given.
//
// Like an advertising service, it caps how often a full-screen advert is served: after one has
// been loaded, a full-screen load within `full_screen_every` finds nothing to show (it fails at
// once), so a person who comes back to the menu often sees one advert in a few minutes, not one
// at every visit. Banners are not capped.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/reachability.h"
#include "platform/ads/board_ad_client.h"
#include "platform/ads/load_worker.h"

namespace toydeck::platform {

struct HouseAdOptions {
  std::filesystem::path creatives_file = "scenes/ads/creatives.yaml";
  // Shorter than the full-screen advert's 3 s wait, so that it usually makes it on screen.
  std::chrono::milliseconds load_time{800};
  // Asked on the frame thread at each load call; nullptr counts as always reachable.
  ReachabilityProvider* reachability = nullptr;
  // At most one full-screen advert loaded in this time (0: no cap).
  std::chrono::seconds full_screen_every{180};
  // The clock the cap is measured by (tests set their own).
  std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
};

class HouseAdClient final : public BoardAdClient {
 public:
  explicit HouseAdClient(HouseAdOptions options = {});

 private:
  void begin(AdSlot& slot, AdKind kind) override;

  std::chrono::seconds full_screen_every_;
  std::function<std::chrono::steady_clock::time_point()> now_;
  std::optional<std::chrono::steady_clock::time_point> last_full_screen_;

  // A member of this class, so it is joined before the base's board and its slots go.
  LoadWorker worker_;
};

}  // namespace toydeck::platform
