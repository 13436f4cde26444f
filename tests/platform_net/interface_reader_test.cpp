// SPDX-License-Identifier: MIT
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <deque>
#include <optional>
#include <string>

#include "platform/net/interface_reader.h"

namespace toydeck::platform {
namespace {

// Checks the steps from getifaddrs-style data to a reachability answer: sorting a single address
// by scope, then merging a list of entries into one record per interface. ip() turns text into a
// socket address, taking a colon to mean IPv6, and IfaddrsList chains such addresses into a list
// built by hand. The last case passes that list through facts_from_ifaddrs() and its result on to
// classify().
sockaddr_storage ip(const char* text) {
  sockaddr_storage s{};
  if (std::strchr(text, ':') != nullptr) {
    auto& v6 = reinterpret_cast<sockaddr_in6&>(s);
    v6.sin6_family = AF_INET6;
    EXPECT_EQ(inet_pton(AF_INET6, text, &v6.sin6_addr), 1) << text;
  } else {
    auto& v4 = reinterpret_cast<sockaddr_in&>(s);
    v4.sin_family = AF_INET;
    EXPECT_EQ(inet_pton(AF_INET, text, &v4.sin_addr), 1) << text;
  }
  return s;
}

TEST(AddressScope, SortsAddressesByHowFarTheyReach) {
  using enum AddressScope;
  const struct {
    const char* address;
    AddressScope expected;
  } cases[] = {
      {"127.0.0.1", Loopback}, {"127.5.5.5", Loopback},   {"169.254.10.20", LinkLocal},
      {"192.0.2.2", Routable}, {"10.0.0.1", Routable},    {"169.255.0.1", Routable},
      {"::1", Loopback},       {"fe80::1", LinkLocal},    {"febf::1", LinkLocal},
      {"fd00::2", Routable},   {"2001:db8::1", Routable},
  };
  for (const auto& c : cases) {
    const sockaddr_storage s = ip(c.address);
    EXPECT_EQ(address_scope(reinterpret_cast<const sockaddr*>(&s)), c.expected) << c.address;
  }
  sockaddr link_layer{};
  // getifaddrs gives link entries this family; they carry no IP address and so have no scope, just
  // like an entry with a null address.
  link_layer.sa_family = AF_PACKET;
  EXPECT_EQ(address_scope(&link_layer), std::nullopt);
  EXPECT_EQ(address_scope(nullptr), std::nullopt);
}

// Builds a list shaped like getifaddrs' own: a link entry per interface, then one per address.
class IfaddrsList {
 public:
  void add(const char* name, unsigned flags, std::optional<const char*> address = std::nullopt) {
    // The node is filled in only once it is in the deque, because the entry points into its own
    // name and address; copying a finished node would leave those pointers on the old one.
    Node& n = nodes_.emplace_back();
    n.name = name;
    n.entry.ifa_name = n.name.data();
    n.entry.ifa_flags = flags;
    if (address) {
      n.address = ip(*address);
      n.entry.ifa_addr = reinterpret_cast<sockaddr*>(&n.address);
    }
    // Hooks the new entry onto the one before it; its own ifa_next stays null and ends the list.
    if (nodes_.size() > 1) nodes_[nodes_.size() - 2].entry.ifa_next = &n.entry;
  }
  const ifaddrs* head() const { return nodes_.empty() ? nullptr : &nodes_.front().entry; }

 private:
  struct Node {
    ifaddrs entry{};
    std::string name;
    sockaddr_storage address{};
  };
  std::deque<Node> nodes_;  // stable addresses for the links
};

TEST(FactsFromIfaddrs, MergesEntriesPerInterface) {
  constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
  IfaddrsList list;
  list.add("lo", kUp | IFF_LOOPBACK);
  list.add("eth0", kUp);
  list.add("wwan0", IFF_UP);
  list.add("lo", kUp | IFF_LOOPBACK, "127.0.0.1");
  list.add("eth0", kUp, "fe80::1");
  list.add("eth0:1", kUp, "192.0.2.2");  // an alias label for an extra IPv4 address
  list.add("wwan0", IFF_UP, "10.1.2.3");

  const std::vector<InterfaceFacts> facts = facts_from_ifaddrs(list.head());
  // Seven entries become three records in order of first appearance, with "eth0:1" folded into
  // eth0.
  ASSERT_EQ(facts.size(), 3u);
  EXPECT_EQ(facts[0].name, "lo");
  EXPECT_TRUE(facts[0].loopback);
  EXPECT_FALSE(facts[0].routable_address);
  EXPECT_EQ(facts[1].name, "eth0");
  EXPECT_TRUE(facts[1].up && facts[1].running && !facts[1].loopback);
  // Only the alias entry brings a routable address; eth0's own is fe80::1, so without the folding
  // this would be false.
  EXPECT_TRUE(facts[1].routable_address);
  EXPECT_TRUE(facts[1].link_local_address);
  EXPECT_EQ(facts[2].name, "wwan0");
  EXPECT_FALSE(facts[2].running);
  // lo is loopback and wwan0 is not running, which leaves eth0 to decide.
  EXPECT_EQ(classify(facts), Reachability::LocalAreaNetwork);

  EXPECT_TRUE(facts_from_ifaddrs(nullptr).empty());
}

}  // namespace
}  // namespace toydeck::platform
