// SPDX-License-Identifier: MIT
#include "platform/net/linux_reachability.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "tests/platform_net/private_network.h"

namespace toydeck::platform {
namespace {

using namespace std::chrono_literals;

// Waits for a condition the background worker should bring about, giving it the frame loop's
// turns when it runs inline; the deadline only bounds a failing run and says nothing about speed.
bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    run_inline_workers();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Interfaces set by the test, read by the provider's thread.
class FakeInterfaces {
 public:
  void set(std::optional<std::vector<InterfaceFacts>> facts) {
    std::lock_guard lock(mutex_);
    facts_ = std::move(facts);
  }
  int reads() const {
    std::lock_guard lock(mutex_);
    return reads_;
  }
  InterfaceReader reader() {
    return [this] {
      std::lock_guard lock(mutex_);
      ++reads_;
      return facts_;
    };
  }

 private:
  mutable std::mutex mutex_;
  std::optional<std::vector<InterfaceFacts>> facts_;
  int reads_ = 0;
};

InterfaceFacts working(const char* name) {
  InterfaceFacts f;
  f.name = name;
  f.up = f.running = f.routable_address = true;
  return f;
}

TEST(LinuxReachability, AgreesWithADirectReadOfThisMachine) {
  LinuxReachability provider;
  const auto facts = read_system_interfaces();
  ASSERT_TRUE(facts.has_value());
  EXPECT_EQ(provider.reachability(), classify(*facts));
  EXPECT_TRUE(provider.listening_for_route_events());
}

// The timer is set far beyond the test's timeout: if the destructor had to wait for it instead
// of waking the thread, the test would hang and be killed.
TEST(LinuxReachability, ShutsDownWithoutWaitingForTheTimer) {
  for (bool listen : {true, false}) {
    for (int i = 0; i < 20; ++i) {
      LinuxReachability provider(
          {.fallback_interval = 1h, .polling_interval = 1h, .listen_for_route_events = listen});
      (void)provider.reachability();
    }
  }
}

// On its thread, or inline with the frame loop's turns (eventually gives them).
TEST(LinuxReachability, TimerPicksUpChangesWithoutNotices) {
  std::vector<WorkerOptions::Mode> modes{WorkerOptions::Mode::Inline};
  if (TOYDECK_THREADS) modes.push_back(WorkerOptions::Mode::Thread);
  for (const WorkerOptions::Mode mode : modes) {
    FakeInterfaces interfaces;
    interfaces.set(std::vector{working("eth0")});
    std::atomic<int> told{0};
    LinuxReachability provider({.polling_interval = 5ms,
                                .listen_for_route_events = false,
                                .read_interfaces = interfaces.reader(),
                                .mode = mode,
                                .on_change = [&] { ++told; }});
    EXPECT_FALSE(provider.listening_for_route_events());
    EXPECT_EQ(provider.reachability(), Reachability::LocalAreaNetwork);  // read in the constructor

    interfaces.set(std::vector{working("wwan0")});
    EXPECT_TRUE(eventually([&] { return provider.reachability() == Reachability::CarrierData; }));
    interfaces.set(std::vector<InterfaceFacts>{});
    EXPECT_TRUE(eventually([&] { return provider.reachability() == Reachability::NotReachable; }));
    EXPECT_EQ(told, 2) << "once for each change, not for each read";
  }
}

TEST(LinuxReachability, FailedReadKeepsThePreviousAnswer) {
  FakeInterfaces interfaces;
  interfaces.set(std::vector{working("eth0")});
  LinuxReachability provider({.polling_interval = 1ms,
                              .listen_for_route_events = false,
                              .read_interfaces = interfaces.reader()});
  interfaces.set(std::nullopt);
  const int reads_before = interfaces.reads();
  ASSERT_TRUE(eventually([&] { return interfaces.reads() >= reads_before + 3; }));
  EXPECT_EQ(provider.reachability(), Reachability::LocalAreaNetwork);
}

// Kernel notices alone (the timer never fires) must carry each kind of change: an IPv4 and an
// IPv6 address arriving, a link going away, and a link going down and up with its address kept.
TEST(LinuxReachability, FollowsKernelNoticesInAPrivateNetwork) {
  const testing::PrivateNetworkRun run = testing::run_in_private_network([]() -> std::string {
    std::atomic<int> reads{0};
    LinuxReachability provider({.fallback_interval = 1h, .read_interfaces = [&] {
                                  ++reads;
                                  return read_system_interfaces();
                                }});
    if (!provider.listening_for_route_events()) return "no notice socket";
    // Until no read has started for a while: then no earlier notice is pending, and only the
    // next step's own notices can bring its change.
    auto settle = [&] {
      for (int seen = -1; seen != reads;) {
        seen = reads;
        std::this_thread::sleep_for(50ms);
      }
    };
    auto reaches = [&](Reachability r) {
      return eventually([&] { return provider.reachability() == r; });
    };
    auto failed = [](const char* step) { return std::string(step) + ": " + std::strerror(errno); };
    using enum Reachability;

    const UniqueFd modem = testing::add_tun_interface("wwan0");
    if (!modem) return failed("adding wwan0");
    settle();
    if (provider.reachability() != NotReachable) return "wwan0 counted with no address";
    if (!testing::add_address("wwan0", "10.9.0.1")) return failed("addressing wwan0");
    if (!reaches(CarrierData)) return "missed wwan0's IPv4 address";

    UniqueFd lan = testing::add_tun_interface("lan0");
    if (!lan) return failed("adding lan0");
    settle();
    const char* lan_address = testing::ipv6_available() ? "fd00:9::1" : "10.9.1.1";
    if (!testing::add_address("lan0", lan_address)) return failed("addressing lan0");
    if (!reaches(LocalAreaNetwork)) return std::string("missed lan0's address ") + lan_address;

    settle();
    lan.reset();
    if (!reaches(CarrierData)) return "missed lan0 going away";

    settle();
    if (!testing::set_link_up("wwan0", false)) return failed("taking wwan0 down");
    if (!reaches(NotReachable)) return "missed wwan0 going down";
    settle();
    if (!testing::set_link_up("wwan0", true)) return failed("bringing wwan0 up");
    if (!reaches(CarrierData)) return "missed wwan0 coming back up";
    return "";
  });
  if (!run.ran) GTEST_SKIP() << run.message;
  EXPECT_EQ(run.message, "");
}

}  // namespace
}  // namespace toydeck::platform
