// SPDX-License-Identifier: MIT
#include "platform/net/interface_reader.h"

#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace toydeck::platform {
namespace {

// Turns the kernel's interface list, which has an entry per address, into one record per
// interface. `read_system_interfaces` fetches the list, `facts_from_ifaddrs` walks it and merges
// entries by name, and `address_scope` sorts each address by family and range.
AddressScope ipv4_scope(const sockaddr_in& address) {
  const std::uint32_t host = ntohl(address.sin_addr.s_addr);
  if ((host >> 24) == 127) return AddressScope::Loopback;
  if ((host >> 16) == 0xA9FE) return AddressScope::LinkLocal;  // 169.254.0.0/16
  return AddressScope::Routable;
}

AddressScope ipv6_scope(const sockaddr_in6& address) {
  if (IN6_IS_ADDR_LOOPBACK(&address.sin6_addr)) return AddressScope::Loopback;
  if (IN6_IS_ADDR_LINKLOCAL(&address.sin6_addr)) return AddressScope::LinkLocal;
  return AddressScope::Routable;
}

// The reference points into `facts`, so use it before the next call, which may grow the vector and
// move its elements.
InterfaceFacts& entry_for(std::vector<InterfaceFacts>& facts, std::string_view name) {
  auto found = std::find_if(facts.begin(), facts.end(),
                            [&](const InterfaceFacts& f) { return f.name == name; });
  if (found != facts.end()) return *found;
  facts.push_back({.name = std::string(name)});
  return facts.back();
}

}  // namespace

std::optional<AddressScope> address_scope(const sockaddr* address) {
  if (address == nullptr) return std::nullopt;
  switch (address->sa_family) {
    case AF_INET:
      return ipv4_scope(*reinterpret_cast<const sockaddr_in*>(address));
    case AF_INET6:
      return ipv6_scope(*reinterpret_cast<const sockaddr_in6*>(address));
    default:
      return std::nullopt;
  }
}

std::vector<InterfaceFacts> facts_from_ifaddrs(const ifaddrs* list) {
  std::vector<InterfaceFacts> facts;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_name == nullptr) continue;
    std::string_view name = entry->ifa_name;
    // "eth0:1" becomes "eth0"; without a colon `find` gives `npos` and the whole name stays.
    name = name.substr(0, name.find(':'));
    InterfaceFacts& f = entry_for(facts, name);
    f.loopback |= (entry->ifa_flags & IFF_LOOPBACK) != 0;
    f.up |= (entry->ifa_flags & IFF_UP) != 0;
    f.running |= (entry->ifa_flags & IFF_RUNNING) != 0;
    // An entry without an address gives nullopt, which matches neither scope below, yet its flags
    // still count.
    const std::optional<AddressScope> scope = address_scope(entry->ifa_addr);
    f.routable_address |= scope == AddressScope::Routable;
    f.link_local_address |= scope == AddressScope::LinkLocal;
  }
  return facts;
}

std::optional<std::vector<InterfaceFacts>> read_system_interfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::vector<InterfaceFacts> facts = facts_from_ifaddrs(list);
  // The records hold their own copies of the names, so the list can go now.
  freeifaddrs(list);
  return facts;
}

}  // namespace toydeck::platform
