// SPDX-License-Identifier: MIT
#pragma once
// An advertising client whose adverts load when the test says so. It keeps the handle of every
// call; the runtime's tracing wrapper records the frames and arguments.
#include <set>
#include <string>
#include <vector>

#include "engine/ad_client.h"

namespace toydeck::shell {

class FakeAdClient final : public AdClient {
 public:
  struct Call {
    std::string op;
    AdHandle handle;
    bool operator==(const Call&) const = default;
  };

  AdHandle create_banner(const std::string&, AdSize, AdPosition) override {
    return record("create_banner", next_++);
  }
  void load_banner(AdHandle banner, const AdRequest&) override { record("load_banner", banner); }
  AdHandle create_interstitial(const std::string&) override {
    return record("create_interstitial", next_++);
  }
  void load_interstitial(AdHandle ad, const AdRequest&) override {
    record("load_interstitial", ad);
  }
  bool is_loaded(AdHandle ad) override {
    record("is_loaded", ad);
    return loaded.count(ad) > 0;
  }
  void show_interstitial(AdHandle ad) override { record("show_interstitial", ad); }

  std::set<AdHandle> loaded;  // adverts whose loading has finished
  std::vector<Call> calls;

 private:
  AdHandle record(const char* op, AdHandle handle) {
    calls.push_back({op, handle});
    return handle;
  }
  AdHandle next_ = 0;
};

}  // namespace toydeck::shell
