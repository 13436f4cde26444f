// SPDX-License-Identifier: MIT
#pragma once
// An advertising client driven by game time, for tests and headless runs
// (`ads load-after SECONDS|never`). A load asked for at game time t completes at the first
// `advance` whose time is at or after t + load-after; t is the time of the last `advance`.
// Single-threaded and deterministic.
#include <optional>
#include <string>
#include <vector>

#include "engine/game_time.h"
#include "engine/reachability.h"
#include "platform/ads/board_ad_client.h"
#include "platform/ads/creatives.h"

namespace toydeck::platform {

// What a scripted advert shows unless the runner hands in creatives of its own.
inline Creative scripted_creative() {
  return {"", "Scripted advert", ""};
}

class ScriptedAdClient final : public BoardAdClient {
 public:
  // `reachability` is asked at each load call; nullptr counts as always reachable.
  explicit ScriptedAdClient(ReachabilityProvider* reachability = nullptr,
                            std::vector<Creative> creatives = {scripted_creative()});

  // How long loads asked for from now on take; nullopt: they never complete.
  void set_load_after(std::optional<Micros> load_after) { load_after_ = load_after; }

  // Called by the runner every frame with the frame's game time; completes the loads now due.
  void advance(Micros now);

 private:
  struct PendingLoad {
    AdSlot* slot;
    Micros due;
  };

  void begin(AdSlot& slot, AdKind kind) override;

  CreativeRotation creatives_;
  std::optional<Micros> load_after_ = 0;  // by default a load completes at the next frame
  Micros now_ = 0;
  std::vector<PendingLoad> pending_;  // in request order
};

}  // namespace toydeck::platform
