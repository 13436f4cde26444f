// SPDX-License-Identifier: MIT
#pragma once
// A slider control: a value within a range, moved by the pointer or a script.
#include <algorithm>

#include "engine/component.h"

namespace toydeck {

class Slider final : public Component {
 public:
  float min = 0, max = 1;

  float value() const { return value_; }
  void set_value(float v) { value_ = std::clamp(v, std::min(min, max), std::max(min, max)); }

 private:
  float value_ = 0;
};

}  // namespace toydeck
