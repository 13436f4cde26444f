// SPDX-License-Identifier: MIT
#pragma once
// Whether the device has a network path: the answer a connectivity indicator shows. No server
// is contacted; it only says that an interface could carry traffic.
#include <string_view>

namespace toydeck {

enum class Reachability { NotReachable, CarrierData, LocalAreaNetwork };

inline std::string_view to_string(Reachability r) {
  switch (r) {
    case Reachability::NotReachable:
      return "none";
    case Reachability::CarrierData:
      return "carrier";
    case Reachability::LocalAreaNetwork:
      return "lan";
  }
  return "none";
}

class ReachabilityProvider {
 public:
  virtual ~ReachabilityProvider() = default;
  // Asked every frame from the frame thread: must be cheap and never block.
  virtual Reachability reachability() = 0;
};

// A provider whose answer is set by hand: tests and the headless `net` command.
class FixedReachability final : public ReachabilityProvider {
 public:
  explicit FixedReachability(Reachability r = Reachability::LocalAreaNetwork) : value_(r) {}
  Reachability reachability() override { return value_; }
  void set(Reachability r) { value_ = r; }

 private:
  Reachability value_;
};

}  // namespace toydeck
