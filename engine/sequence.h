// SPDX-License-Identifier: MIT
#pragma once
// Timed sequences: C++20 coroutines that `co_await wait(seconds)` between steps. The runtime
// runs the first step inside the call that starts it and each further step on the first frame
// at or after its wait has passed.
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "engine/errors.h"
#include "engine/game_time.h"

namespace toydeck {

class Sequence {
 public:
  struct promise_type {
    Micros pending_wait = 0;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept
      : handle_(std::exchange(other.handle_, {})), failed_(other.failed_) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      destroy();
      handle_ = std::exchange(other.handle_, {});
      failed_ = other.failed_;
    }
    return *this;
  }
  ~Sequence() { destroy(); }

  // The enumerator view. Runs one step: true while a wait is pending and a step follows; false
  // once the sequence has ended, and false again on an ended or failed one. A step that throws
  // rethrows here and leaves the sequence failed.
  bool advance() {
    if (!handle_ || failed_ || handle_.done()) return false;
    handle_.resume();
    if (auto error = std::exchange(handle_.promise().error, nullptr)) {
      failed_ = true;
      std::rethrow_exception(error);
    }
    return !handle_.done();
  }
  // The wait the last step ended with, while one is pending.
  std::optional<Micros> pending_wait() const {
    if (!handle_ || failed_ || handle_.done()) return std::nullopt;
    return handle_.promise().pending_wait;
  }
  void release() {}
  [[noreturn]] void rewind() { throw NotSupported("rewinding a timed sequence is not supported"); }

 private:
  explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
  bool failed_ = false;
};

struct Wait {
  Micros duration;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
    h.promise().pending_wait = duration;
  }
  void await_resume() const noexcept {}
};

// A wait of `seconds` of game time: round(seconds * 10^6) microseconds.
inline Wait wait(float seconds) {
  return Wait{seconds_to_micros(seconds)};
}

}  // namespace toydeck
