// SPDX-License-Identifier: MIT
#pragma once
// Reads the interface facts the classifier needs from the kernel's interface list.
#include <ifaddrs.h>
#include <sys/socket.h>

#include <optional>
#include <vector>

#include "platform/net/reachability_classifier.h"

namespace toydeck::platform {

enum class AddressScope { Loopback, LinkLocal, Routable };

// The scope of an IPv4 or IPv6 address; nullopt for any other family (or no address).
std::optional<AddressScope> address_scope(const sockaddr* address);

// One entry per interface, merged from the list's per-address entries. Alias labels such as
// "eth0:1" are folded into their interface.
std::vector<InterfaceFacts> facts_from_ifaddrs(const ifaddrs* list);

// The machine's interfaces now; nullopt when the kernel could not be asked.
std::optional<std::vector<InterfaceFacts>> read_system_interfaces();

}  // namespace toydeck::platform
