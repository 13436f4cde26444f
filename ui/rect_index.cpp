// SPDX-License-Identifier: MIT
#include "ui/rect_index.h"

#include <algorithm>
#include <cmath>

namespace toydeck::platform {

void RectIndex::reset(const LayoutRect& bounds, float cell) {
  bounds_ = bounds;
  // A cell is at least one unit wide, so cells_of never divides by zero.
  cell_ = std::max(cell, 1.0f);
  // Rounded up so that a partial last column counts: 1080 units in cells of 128 make 9 columns. At
  // least one column and one row exist even for empty bounds.
  columns_ = std::max(1, int(std::ceil(bounds.width / cell_)));
  rows_ = std::max(1, int(std::ceil(bounds.height / cell_)));
  cells_.resize(std::size_t(columns_) * std::size_t(rows_));
  // Clearing the lists one by one, instead of replacing them, keeps their memory for the next
  // fill.
  for (auto& c : cells_) c.clear();
}

RectIndex::Span RectIndex::cells_of(const LayoutRect& r) const {
  // NaN and far-off rects land in the edge cells, so nothing is ever lost.
  const auto at = [&](float v, float origin, int count) {
    const float f = (v - origin) / cell_;
    // The range is tested before the cast because converting an out-of-range float to int is
    // undefined. NaN fails both comparisons and gives 0.
    return f >= float(count - 1) ? count - 1 : f > 0 ? int(f) : 0;
  };
  // The far edges are inclusive: with cells of 128 from 0, a rect ending at 256 is also listed in
  // column 2. That can only add candidates, not miss one.
  return {at(r.x, bounds_.x, columns_), at(r.y, bounds_.y, rows_),
          at(r.right(), bounds_.x, columns_), at(r.bottom(), bounds_.y, rows_)};
}

void RectIndex::add(std::uint32_t id, const LayoutRect& r) {
  const Span s = cells_of(r);
  for (int y = s.y0; y <= s.y1; ++y)
    for (int x = s.x0; x <= s.x1; ++x) {
      auto& c = cells_[std::size_t(y) * std::size_t(columns_) + std::size_t(x)];
      // Added in increasing order when listed whole: then this is a push at the end.
      c.insert(std::upper_bound(c.begin(), c.end(), id), id);
    }
}

void RectIndex::remove(std::uint32_t id, const LayoutRect& r) {
  const Span s = cells_of(r);
  for (int y = s.y0; y <= s.y1; ++y)
    for (int x = s.x0; x <= s.x1; ++x) {
      auto& c = cells_[std::size_t(y) * std::size_t(columns_) + std::size_t(x)];
      // An id that is not in the cell is skipped, and the order of the rest is kept, which the
      // binary searches rely on.
      if (auto it = std::lower_bound(c.begin(), c.end(), id); it != c.end() && *it == id)
        c.erase(it);
    }
}

void RectIndex::query(const LayoutRect& area, std::vector<std::uint32_t>& out) const {
  out.clear();
  const Span s = cells_of(area);
  for (int y = s.y0; y <= s.y1; ++y)
    for (int x = s.x0; x <= s.x1; ++x) {
      const auto& c = cells_[std::size_t(y) * std::size_t(columns_) + std::size_t(x)];
      out.insert(out.end(), c.begin(), c.end());
    }
  // A rect that spans several cells was collected once from each. Sorting brings the copies
  // together for unique and restores drawing order across cells.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace toydeck::platform
