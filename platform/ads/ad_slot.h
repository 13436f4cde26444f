// SPDX-License-Identifier: MIT
#pragma once
// The load state of one advert. The frame thread starts a load; a loader, on the frame thread
// or on a worker, completes or fails it. The state is an atomic so that the frame thread may
// read it while a worker writes it, and the creative is published by the release store that
// marks the advert loaded.
#include <atomic>

#include "platform/ads/creatives.h"

namespace toydeck::platform {

class AdSlot {
 public:
  enum class State { Created, Loading, Loaded, Failed };

  // Frame thread. Starts a load unless one is running or has succeeded: an advert loads once,
  // though a failed one may be asked again.
  bool begin_load() {
    const State now = state_.load(std::memory_order_acquire);
    if (now != State::Created && now != State::Failed) return false;
    state_.store(State::Loading, std::memory_order_relaxed);
    return true;
  }

  // Loader. Ends a load that `begin_load` started.
  void complete(const Creative& creative) {
    creative_ = creative;
    state_.store(State::Loaded, std::memory_order_release);
  }
  void fail() { state_.store(State::Failed, std::memory_order_release); }
  // Completes with `creative`, or fails when there is none to show.
  void finish(const Creative* creative) { creative != nullptr ? complete(*creative) : fail(); }

  // Any thread.
  bool loaded() const { return state_.load(std::memory_order_acquire) == State::Loaded; }

  // Only once `loaded()` has returned true: from then on nothing writes it.
  const Creative& creative() const { return creative_; }

 private:
  std::atomic<State> state_{State::Created};
  Creative creative_;
};

}  // namespace toydeck::platform
