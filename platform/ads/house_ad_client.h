#pragma once
// The desktop advertising client: it serves house adverts, creatives that promote the app's own
// scenes, from a creatives file. A load takes a set time on a worker thread, as a network load
// would, and fails when the device has no network path. Frame-thread calls never wait for the
// worker. Unit identifiers are taken as given.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ad_client.h"
#include "engine/reachability.h"
#include "platform/ads/ad_board.h"
#include "platform/ads/ad_view.h"
#include "platform/ads/load_worker.h"

namespace toydeck::platform {

struct HouseAdOptions {
  std::filesystem::path creatives_file = "scenes/ads/creatives.yaml";
  // Shorter than the full-screen advert's 3 s wait, so that it usually makes it on screen.
  std::chrono::milliseconds load_time{800};
  // Asked on the frame thread at each load call; nullptr counts as always reachable.
  ReachabilityProvider* reachability = nullptr;
};

class HouseAdClient final : public AdClient {
 public:
  explicit HouseAdClient(HouseAdOptions options = {});

  AdHandle create_banner(const std::string& unit, AdSize size, AdPosition position) override;
  void load_banner(AdHandle banner, const AdRequest& request) override;
  AdHandle create_interstitial(const std::string& unit) override;
  void load_interstitial(AdHandle interstitial, const AdRequest& request) override;
  bool is_loaded(AdHandle interstitial) override;
  void show_interstitial(AdHandle interstitial) override;

  // Frame thread, for the renderer: loaded banners, then a shown full-screen advert on top.
  std::vector<AdView> on_screen() const { return board_.on_screen(); }
  // The full-screen advert's close control: back to the app.
  bool close_full_screen() { return board_.close_full_screen(); }

 private:
  void load(AdHandle handle, AdKind kind);

  ReachabilityProvider* reachability_;
  AdBoard board_;
  LoadWorker worker_;  // after board_, so that it is joined while the slots still exist
};

}  // namespace toydeck::platform
