// SPDX-License-Identifier: MIT
#include "ui/grid_cells.h"

#include <algorithm>
#include <cmath>

namespace toydeck::platform {

namespace {

// How many cells of `scale` fit along an edge the design fills with `cells` of scale 1.
int fitting(int cells, float scale) {
  return static_cast<int>(std::floor(float(cells) / scale + 1e-4f));
}

}  // namespace

GridCells grid_cells(int count, int columns, int rows) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  if (count <= columns * rows) return {columns, 1};
  // The scale is set either by the width (c columns) or by the height (r rows); try both, from
  // the largest scale down, and keep the larger that fits.
  GridCells best{count, float(columns) / float(count)};  // one row always fits
  for (int c = columns + 1; c <= count; ++c) {
    const float s = float(columns) / float(c);
    if (c * fitting(rows, s) >= count) {
      best = {c, s};
      break;
    }
  }
  for (int r = rows + 1; r <= count; ++r) {
    const float s = float(rows) / float(r);
    if (s <= best.scale) break;
    const int c = fitting(columns, s);
    if (c * r >= count) {
      best = {c, s};
      break;
    }
  }
  return best;
}

}  // namespace toydeck::platform
