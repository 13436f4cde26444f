// SPDX-License-Identifier: MIT
#pragma once
// A network namespace of the test's own, where interfaces can come and go without touching
// the machine's network.
#include <functional>
#include <string>

#include "platform/net/unique_fd.h"

namespace toydeck::platform::testing {

struct PrivateNetworkRun {
  bool ran = false;     // false: namespaces or tun devices are not allowed here
  std::string message;  // why it did not run, or why the scenario failed ("" when it passed)
};

// Runs `scenario` in a child process inside a fresh network namespace (only a down loopback),
// where links get only the addresses the scenario gives them (no automatic IPv6 link-local).
// The scenario returns "" on success or a description of what went wrong.
PrivateNetworkRun run_in_private_network(const std::function<std::string()>& scenario);

// Adds tun interface `name`, up and with carrier but no address. It exists for as long as the
// returned descriptor is open. Empty on failure (errno says why).
UniqueFd add_tun_interface(const char* name);

// Sets or clears the interface's up flag. False on failure (errno says why).
bool set_link_up(const char* name, bool up);

// Gives interface `name` an IPv4 or IPv6 address. False on failure (errno says why).
bool add_address(const char* name, const char* address);

// Whether this kernel speaks IPv6 at all.
bool ipv6_available();

}  // namespace toydeck::platform::testing
