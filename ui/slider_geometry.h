// SPDX-License-Identifier: MIT
#pragma once
// Where a slider's track and knob sit in its rect, shared by the drawing and the pointer so
// that the knob is where a press puts it. A slider wider than tall runs left (min) to right
// (max); a taller one runs bottom (min) to top (max). The knob stays inside the rect.
#include <algorithm>

#include "engine/slider.h"
#include "ui/layout.h"

namespace toydeck::platform {

struct SliderGeometry {
  Vec2 start, end;  // the track's ends: where min and max sit
  float knob_radius = 0;
  float track_thickness = 0;

  static SliderGeometry of(const LayoutRect& r) {
    SliderGeometry g;
    const Vec2 c = r.center();
    g.knob_radius = std::min(r.width, r.height) / 2;
    g.track_thickness = std::max(g.knob_radius * 0.4f, 1.0f);
    if (r.width >= r.height) {
      g.start = {r.x + g.knob_radius, c.y};
      g.end = {r.right() - g.knob_radius, c.y};
    } else {
      g.start = {c.x, r.bottom() - g.knob_radius};
      g.end = {c.x, r.y + g.knob_radius};
    }
    return g;
  }

  // The place, 0 at start to 1 at end, of the track point nearest to `p`.
  float fraction_at(Vec2 p) const {
    const float dx = end.x - start.x, dy = end.y - start.y;
    const float length2 = dx * dx + dy * dy;
    if (length2 <= 0) return 0;
    return std::clamp(((p.x - start.x) * dx + (p.y - start.y) * dy) / length2, 0.0f, 1.0f);
  }

  Vec2 point_at(float fraction) const {
    return {start.x + (end.x - start.x) * fraction, start.y + (end.y - start.y) * fraction};
  }
};

// The slider's value as a place along its track, 0 at min to 1 at max.
inline float slider_fraction(const Slider& s) {
  if (s.max == s.min) return 0;
  return std::clamp((s.value() - s.min) / (s.max - s.min), 0.0f, 1.0f);
}

inline float slider_value_at_fraction(const Slider& s, float fraction) {
  return s.min + (s.max - s.min) * fraction;
}

}  // namespace toydeck::platform
