// SPDX-License-Identifier: MIT
#pragma once
// Asking the window to draw again.
//
// The window draws a frame only when something on it changed, and sleeps between frames. What
// comes from the scene or the adverts is noticed without help: after every frame the window
// compares what it would draw (each object's place, flags, fill, text, picture, slider value,
// the pressed button, the adverts, the window's size) with what it drew last. Anything drawn
// from outside the scene tree (an overlay, a strip, a field, a focus ring, a panel the window
// paints itself) is not in that comparison and must say when what it shows changes:
//
//     runtime.redraw().request();    // from the frame thread or any other thread
//
// A request costs an atomic store and may be made any number of times: the next frame after
// it is drawn once, whatever else changed. Asking when nothing changed only costs a frame.
#include <atomic>

namespace toydeck {

class RedrawRequest {
 public:
  void request() noexcept { pending_.store(true, std::memory_order_release); }
  // True once after any number of requests; the window calls it when it decides to draw.
  bool take() noexcept { return pending_.exchange(false, std::memory_order_acq_rel); }
  bool pending() const noexcept { return pending_.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> pending_{false};
};

}  // namespace toydeck
