// SPDX-License-Identifier: MIT
#include "platform/net/linux_reachability.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <system_error>
#include <utility>

#include "platform/net/route_events.h"

namespace toydeck::platform {
namespace {

using Clock = std::chrono::steady_clock;

int millis_until(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, INT_MAX));
}

}  // namespace

LinuxReachability::LinuxReachability(LinuxReachabilityOptions options)
    : options_(std::move(options)), wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (!wake_) throw std::system_error(errno, std::generic_category(), "eventfd");
  if (options_.listen_for_route_events) events_ = open_route_events();
  listening_.store(static_cast<bool>(events_), std::memory_order_relaxed);
  // Subscribed before this first read, so a change in between still wakes the worker.
  refresh();
  next_read_ = Clock::now() + read_interval();
  const auto interrupt = [this] {
    const std::uint64_t one = 1;
    // Cannot fail short of a full counter, which a few writes never reach.
    [[maybe_unused]] const ssize_t written = ::write(wake_.get(), &one, sizeof one);
  };
  WorkerOptions worker = WorkerOptions::in(options_.mode, "net-watch");
  worker.interrupt = interrupt;
  tell_changes_ = true;  // from the worker's reads on, not the one above
  worker_.emplace([this](const Worker::Turn& t) { return turn(t); }, std::move(worker));
}

LinuxReachability::~LinuxReachability() {
  worker_->stop();
}

void LinuxReachability::refresh() {
  const std::optional<std::vector<InterfaceFacts>> facts = options_.read_interfaces();
  if (!facts) return;
  const Reachability now = classify(*facts);
  const Reachability before = answer_.exchange(now, std::memory_order_relaxed);
  if (now != before && tell_changes_ && options_.on_change) options_.on_change();
}

// On a thread a turn waits for a notice, the timer or the stop; inline it only looks.
Worker::Clock::time_point LinuxReachability::turn(const Worker::Turn& turn) {
  pollfd watched[2] = {{wake_.get(), POLLIN, 0}, {events_.get(), POLLIN, 0}};
  const nfds_t count = events_ ? 2 : 1;
  // With valid descriptors the only failure is EINTR: just look again.
  if (::poll(watched, count, turn.may_block() ? millis_until(next_read_) : 0) < 0)
    return Worker::kAgain;
  if (watched[0].revents != 0) return Worker::kWhenWoken;  // stopping

  bool changed = false;
  if (count == 2 && watched[1].revents != 0) {
    changed = true;
    if (drain_route_events(events_.get()) == RouteEventsDrained::Failed) {
      events_.reset();  // the socket broke: carry on with the timer alone
      listening_.store(false, std::memory_order_relaxed);
    }
  }
  if (changed || Clock::now() >= next_read_) {
    refresh();
    next_read_ = Clock::now() + read_interval();
  }
  // Inline, notices are looked for again on the frame loop's next turn.
  return turn.may_block() || events_ ? Worker::kAgain : next_read_;
}

}  // namespace toydeck::platform
