#pragma once
// Game time for the desktop loop: whole microseconds of monotonic real time since the first
// tick, except that one frame never moves it on by more than 0.1 s. After a stall (the window
// dragged, the machine asleep) the app goes on where it stood instead of rushing every delayed
// call and timed step at once.
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

#include "engine/game_time.h"

namespace toydeck::platform {

class RealTimeClock {
 public:
  using Source = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr Micros kLongestStep = 100'000;

  explicit RealTimeClock(Source source = [] { return std::chrono::steady_clock::now(); })
      : source_(std::move(source)) {}

  // The time of the frame about to run: 0 at the first call, then on by the real time since
  // the previous call, at most kLongestStep.
  Micros tick() {
    const auto now = source_();
    if (last_) {
      // Summed at the source's resolution, so that rounding does not pile up frame by frame.
      const std::chrono::nanoseconds longest = std::chrono::microseconds(kLongestStep);
      elapsed_ += std::clamp<std::chrono::nanoseconds>(now - *last_, {}, longest);
    }
    last_ = now;
    return this->now();
  }
  Micros now() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed_).count();
  }

 private:
  Source source_;
  std::optional<std::chrono::steady_clock::time_point> last_;
  std::chrono::nanoseconds elapsed_{0};
};

}  // namespace toydeck::platform
