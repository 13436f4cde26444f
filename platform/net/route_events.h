// SPDX-License-Identifier: MIT
#pragma once
// The kernel's notices that a link or an address changed (rtnetlink multicast groups). Only
// their arrival matters: the interface list is re-read whole after each batch.
#include "platform/net/unique_fd.h"

namespace toydeck::platform {

// A non-blocking socket subscribed to link and IPv4/IPv6 address changes; empty when the
// kernel refuses one (then the caller polls instead).
UniqueFd open_route_events();

enum class RouteEventsDrained {
  Read,     // every notice that came
  Overrun,  // the socket's buffer overflowed: some were lost, so the caller re-reads anyway
  Failed,   // the socket has failed for good
};

// Reads and discards every pending notice.
RouteEventsDrained drain_route_events(int fd);

}  // namespace toydeck::platform
