// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/reachability_classifier.h"

namespace toydeck::platform {
namespace {

// An interface that carries traffic; the cases below take one fact away at a time.
InterfaceFacts working(std::string name) {
  InterfaceFacts f;
  f.name = std::move(name);
  // The loopback and link-local flags keep their defaults, which the cases need to be false.
  f.up = f.running = f.routable_address = true;
  return f;
}

InterfaceFacts loopback() {
  InterfaceFacts f = working("lo");
  // Up, running and addressed like a working interface, so this flag alone must keep it from
  // counting.
  f.loopback = true;
  return f;
}

InterfaceFacts down(std::string name) {
  InterfaceFacts f = working(std::move(name));
  f.up = false;
  return f;
}

InterfaceFacts no_carrier(std::string name) {
  InterfaceFacts f = working(std::move(name));
  f.running = false;
  return f;
}

InterfaceFacts no_address(std::string name) {
  InterfaceFacts f = working(std::move(name));
  f.routable_address = false;
  return f;
}

InterfaceFacts link_local_only(std::string name) {
  // Starts without a routable address, so the case shows that a link-local one is no substitute
  // for it.
  InterfaceFacts f = no_address(std::move(name));
  f.link_local_address = true;
  return f;
}

// One row of the table: the interfaces in the order classify() sees them, and a label printed when
// the row fails.
struct Case {
  const char* what;
  std::vector<InterfaceFacts> interfaces;
  Reachability expected;
};

TEST(Classify, DecidesFromInterfaceFacts) {
  using enum Reachability;
  // A working interface without a carrier name wins over a carrier one in either order, so that
  // pair is listed both ways round; if it is down, the carrier one decides. "br-wwan0" holds a
  // carrier name but does not start with it, so it counts as local.
  const Case cases[] = {
      {"no interfaces", {}, NotReachable},
      {"loopback only", {loopback()}, NotReachable},
      {"eth0 down", {loopback(), down("eth0")}, NotReachable},
      {"eth0 up without carrier", {no_carrier("eth0")}, NotReachable},
      {"eth0 up without address", {no_address("eth0")}, NotReachable},
      {"eth0 with link-local address only", {link_local_only("eth0")}, NotReachable},
      {"eth0", {loopback(), working("eth0")}, LocalAreaNetwork},
      {"wlan0", {working("wlan0")}, LocalAreaNetwork},
      {"wwan0 only", {loopback(), working("wwan0")}, CarrierData},
      {"ppp0", {working("ppp0")}, CarrierData},
      {"ccmni1", {working("ccmni1")}, CarrierData},
      {"rmnet_data0", {working("rmnet_data0")}, CarrierData},
      {"wwan0 down", {down("wwan0")}, NotReachable},
      {"eth0 + wwan0", {working("eth0"), working("wwan0")}, LocalAreaNetwork},
      {"wwan0 + eth0", {working("wwan0"), working("eth0")}, LocalAreaNetwork},
      {"wwan0 + eth0 down", {working("wwan0"), down("eth0")}, CarrierData},
      {"carrier name only as a prefix", {working("br-wwan0")}, LocalAreaNetwork},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a failure.
  for (const Case& c : cases) {
    EXPECT_EQ(classify(c.interfaces), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace toydeck::platform
