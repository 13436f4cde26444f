// SPDX-License-Identifier: MIT
#pragma once
// Shows or hides its own object a number of seconds after the call, the delay being the scene's
// `seconds` setting rather than part of the operation's name. Like the fixed-delay helpers, each
// call starts a timer of its own, none cancels another, and a timer keeps running while the
// object is hidden (which is what a delayed show needs).
#include "engine/component.h"

namespace toydeck {

class VisibilityTimer final : public Component {
 public:
  // The delay, in seconds of game time; the wait is round(seconds · 10⁶) µs, so it ends on the
  // same frame as a fixed delay of the same length.
  double seconds = 1.0;
  static constexpr double max_seconds = 24 * 3600;

  void ShowLater();
  void HideLater();
};

}  // namespace toydeck
