// SPDX-License-Identifier: MIT
#include "platform/net/reachability_classifier.h"

#include <array>

namespace toydeck::platform {
namespace {

// Name prefixes that modem drivers use for mobile-data links.
constexpr std::array<std::string_view, 4> kCarrierPrefixes = {"wwan", "rmnet", "ppp", "ccmni"};

}  // namespace

bool is_carrier_interface(std::string_view name) {
  for (std::string_view prefix : kCarrierPrefixes) {
    if (name.starts_with(prefix)) return true;
  }
  return false;
}

bool carries_traffic(const InterfaceFacts& facts) {
  // A link-local address alone does not count: every link gets one as soon as it is up, with
  // or without a router, so it says nothing about a path beyond the cable.
  return !facts.loopback && facts.up && facts.running && facts.routable_address;
}

Reachability classify(std::span<const InterfaceFacts> interfaces) {
  // With both kinds up, traffic normally leaves through the local network (lower route metric)
  // and it is the one that costs the user nothing, so that is the answer to show.
  bool carrier = false;
  for (const InterfaceFacts& facts : interfaces) {
    if (!carries_traffic(facts)) continue;
    if (!is_carrier_interface(facts.name)) return Reachability::LocalAreaNetwork;
    carrier = true;
  }
  return carrier ? Reachability::CarrierData : Reachability::NotReachable;
}

}  // namespace toydeck::platform
