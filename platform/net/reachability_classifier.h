// SPDX-License-Identifier: MIT
#pragma once
// The reachability decision, made from plain facts about the interfaces so that it can be
// checked without touching the machine's network.
#include <span>
#include <string>
#include <string_view>

#include "engine/reachability.h"

namespace toydeck::platform {

struct InterfaceFacts {
  std::string name;
  bool loopback = false;
  bool up = false;
  bool running = false;  // the link has carrier
  // An IPv4 or IPv6 address outside the loopback and link-local ranges.
  bool routable_address = false;
  // 169.254.0.0/16 or fe80::/10: made up by the host itself, so it proves no network exists.
  bool link_local_address = false;
};

// Whether the name is one that cellular modem drivers give their interfaces.
bool is_carrier_interface(std::string_view name);

// Whether the interface could carry traffic off this machine.
bool carries_traffic(const InterfaceFacts& facts);

// LocalAreaNetwork if any non-carrier interface carries traffic, else CarrierData if a carrier
// one does, else NotReachable.
Reachability classify(std::span<const InterfaceFacts> interfaces);

}  // namespace toydeck::platform
