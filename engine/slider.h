// SPDX-License-Identifier: MIT
#pragma once
// A slider control: a value within a range, moved by the pointer or a script.
#include <algorithm>

#include "engine/component.h"
#include "engine/object.h"

namespace toydeck {

class Slider final : public Component {
 public:
  float min = 0, max = 1;

  float value() const { return value_; }
  void set_value(float v) {
    const float was = value_;
    value_ = std::clamp(v, std::min(min, max), std::max(min, max));
    if (value_ != was && has_object()) object().note_change();  // the knob moves
  }

 private:
  float value_ = 0;
};

}  // namespace toydeck
