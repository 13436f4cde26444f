// SPDX-License-Identifier: MIT
#pragma once
// Which of many rects (numbered 0, 1, ... in drawing order) may overlap an area, without looking
// at them all: each rect is listed in the cells of a coarse grid it touches, so a small area asks
// only its few cells. A redraw of a small part of a large scene then costs what is in that part.
#include <cstdint>
#include <vector>

#include "ui/layout.h"

namespace toydeck::platform {

class RectIndex {
 public:
  // Over `bounds` (rects reaching outside it are kept in its edge cells), about `cell` wide.
  void reset(const LayoutRect& bounds, float cell);
  void add(std::uint32_t id, const LayoutRect& r);
  void remove(std::uint32_t id, const LayoutRect& r);  // `r` as it was added
  // Every id whose rect may overlap `area`, in increasing order, into `out` (cleared first).
  void query(const LayoutRect& area, std::vector<std::uint32_t>& out) const;

 private:
  struct Span {
    int x0, y0, x1, y1;  // cells, inclusive
  };
  Span cells_of(const LayoutRect& r) const;

  LayoutRect bounds_;
  float cell_ = 1;
  int columns_ = 0, rows_ = 0;
  std::vector<std::vector<std::uint32_t>> cells_;  // each sorted
};

}  // namespace toydeck::platform
