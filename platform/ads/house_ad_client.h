// SPDX-License-Identifier: MIT
#pragma once
// The desktop advertising client: it serves house adverts, creatives that promote the app's own
// scenes, from a creatives file. A load takes a set time on a worker thread, as a network load
// would, and fails when the device has no network path. Frame-thread calls never wait for the
// worker. Unit identifiers are taken as given.
#include <chrono>
#include <filesystem>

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
};

class HouseAdClient final : public BoardAdClient {
 public:
  explicit HouseAdClient(HouseAdOptions options = {});

 private:
  void begin(AdSlot& slot) override { worker_.enqueue(&slot); }

  // A member of this class, so it is joined before the base's board and its slots go.
  LoadWorker worker_;
};

}  // namespace toydeck::platform
