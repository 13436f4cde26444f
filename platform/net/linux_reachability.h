// SPDX-License-Identifier: MIT
#pragma once
// Network reachability from the kernel's interface list. The frame thread only loads a cached
// answer; a background worker (engine/worker.h) keeps it fresh, woken by the kernel's link and
// address notices. With notices it re-reads on a slow timer only (once a minute), and at once
// when the socket says notices were lost; without them (the kernel refused the socket) it
// re-reads on a quick timer. Without threads the frame loop gives it a turn: it takes the notices
// that came and re-reads when one came or the timer is due.
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "engine/reachability.h"
#include "engine/worker.h"
#include "platform/net/interface_reader.h"
#include "platform/net/reachability_classifier.h"
#include "platform/net/unique_fd.h"

namespace toydeck::platform {

using InterfaceReader = std::function<std::optional<std::vector<InterfaceFacts>>()>;

struct LinuxReachabilityOptions {
  // Longest time between two reads of the interface list while notices come: a read after
  // every batch of notices (an overrun included) keeps the answer fresh, so this only guards
  // against a kernel that says nothing, and wakes the process once a minute at rest.
  std::chrono::milliseconds fallback_interval{60'000};
  // The same without notices: the timer is all there is.
  std::chrono::milliseconds polling_interval{250};
  // Off: re-read on the timer only, as when the kernel refuses a notice socket.
  bool listen_for_route_events = true;
  // Called on the worker (and once in the constructor). A nullopt answer keeps the
  // previous one: a failed read says nothing about the network.
  InterfaceReader read_interfaces = read_system_interfaces;
  WorkerOptions::Mode mode = WorkerOptions::default_mode();
  // Called on the worker each time the answer changes (not for the constructor's first read):
  // the window wakes its frame loop with it, which may be sleeping past frames at rest.
  std::function<void()> on_change = {};
};

class LinuxReachability final : public ReachabilityProvider {
 public:
  // Reads the interfaces once before returning, so the first frame already has an answer.
  explicit LinuxReachability(LinuxReachabilityOptions options = {});
  ~LinuxReachability() override;
  LinuxReachability(const LinuxReachability&) = delete;
  LinuxReachability& operator=(const LinuxReachability&) = delete;

  Reachability reachability() override { return answer_.load(std::memory_order_relaxed); }

  // False when refreshes come from the timer only.
  bool listening_for_route_events() const { return listening_.load(std::memory_order_relaxed); }

 private:
  void refresh();
  std::chrono::milliseconds read_interval() const {
    return events_ ? options_.fallback_interval : options_.polling_interval;
  }
  Worker::Clock::time_point turn(const Worker::Turn& turn);

  LinuxReachabilityOptions options_;
  std::atomic<Reachability> answer_{Reachability::NotReachable};
  std::atomic<bool> listening_{false};
  UniqueFd wake_;    // eventfd: written when the worker stops, to end its wait
  UniqueFd events_;  // rtnetlink notices; empty when polling
  Worker::Clock::time_point next_read_;
  bool tell_changes_ = false;     // set before the worker starts; only the worker reads it then
  std::optional<Worker> worker_;  // made once the first read is done
};

static_assert(std::atomic<Reachability>::is_always_lock_free);

}  // namespace toydeck::platform
