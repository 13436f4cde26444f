// SPDX-License-Identifier: MIT
#include "ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/slider.h"
#include "ui/grid_cells.h"

namespace toydeck::platform {

namespace {

LayoutRect anchored(const RectLayout& r, const LayoutRect& parent, Vec2 parent_scale) {
  const float left = parent.x + r.anchor_min.x * parent.width + r.offset_min.x * parent_scale.x;
  const float top = parent.y + r.anchor_min.y * parent.height + r.offset_min.y * parent_scale.y;
  const float right = parent.x + r.anchor_max.x * parent.width + r.offset_max.x * parent_scale.x;
  const float bottom = parent.y + r.anchor_max.y * parent.height + r.offset_max.y * parent_scale.y;
  return {left, top, right - left, bottom - top};
}

void lay_out_below(SceneObject& o, const LayoutRect& parent, Vec2 parent_scale, Layout& out,
                   bool all);
void lay_out_arranged(SceneObject& o, const LayoutRect& rect, Vec2 scale, Layout& out);

LayoutRect scaled_about_centre(const LayoutRect& r, Vec2 s) {
  const Vec2 c = r.center();
  const float w = r.width * s.x, h = r.height * s.y;
  return {c.x - w / 2, c.y - h / 2, w, h};
}

void lay_out_below(SceneObject& o, const LayoutRect& parent, Vec2 parent_scale, Layout& out,
                   bool all) {
  if (!all && !o.active_self()) return;  // the ancestors were checked on the way down
  // A mirrored scale draws unmirrored: only its size counts.
  const Vec2 own{std::fabs(o.local_scale().x), std::fabs(o.local_scale().y)};
  if (own.x == 0 || own.y == 0) return;

  LayoutRect rect = o.ui.has_rect ? anchored(o.ui.rect, parent, parent_scale) : parent;
  rect.x += o.local_position.x * parent_scale.x;
  rect.y += o.local_position.y * parent_scale.y;
  rect = scaled_about_centre(rect, own);
  const Vec2 scale{parent_scale.x * own.x, parent_scale.y * own.y};

  out.push_back({&o, rect, scale, o.component<Slider>(), o.ui.is_button || !o.ui.on_click.empty()});
  // Shown as if every object were on, the arranged children all count as within the area.
  if (o.ui.arrange.columns > 0 && !all) return lay_out_arranged(o, rect, scale, out);
  for (SceneObject* child : o.children()) lay_out_below(*child, rect, scale, out, all);
}

// The active children of an arranged object, in the order they were switched on, each in a cell
// of its own. The list is kept between frames (one per thread), used as a stack so that arranged
// objects may nest.
void lay_out_arranged(SceneObject& o, const LayoutRect& rect, Vec2 scale, Layout& out) {
  thread_local std::vector<SceneObject*> on;
  const std::size_t first = on.size();
  for (SceneObject* child : o.children())
    if (child->active_self()) on.push_back(child);
  std::stable_sort(on.begin() + std::ptrdiff_t(first), on.end(),
                   [](const SceneObject* a, const SceneObject* b) {
                     return a->switched_on() < b->switched_on();
                   });
  const GridArrangement& grid = o.ui.arrange;
  const int count = int(on.size() - first);
  if (grid.paged) {
    if (count > 0)
      lay_out_below(*on[first + std::size_t(std::clamp(grid.page, 0, count - 1))], rect, scale, out,
                    false);
    on.resize(first);
    return;
  }
  const GridCells cells = grid_cells(count, grid.columns, grid.rows);
  const float width = rect.width / float(grid.columns) * cells.scale;
  const float height = rect.height / float(std::max(grid.rows, 1)) * cells.scale;
  const Vec2 cell_scale{scale.x * cells.scale, scale.y * cells.scale};
  for (int i = 0; i < count; ++i) {
    const LayoutRect cell{rect.x + float(i % cells.columns) * width,
                          rect.y + float(i / cells.columns) * height, width, height};
    lay_out_below(*on[first + std::size_t(i)], cell, cell_scale, out, false);
  }
  on.resize(first);
}

}  // namespace

void lay_out(SceneObject& root, Layout& out) {
  out.clear();
  if (!root.active_in_hierarchy()) return;
  // The root's own ancestors (if any) add nothing: it lays out in the whole layout.
  lay_out_below(root, kLayoutRect, {1, 1}, out, false);
}

void lay_out_all(SceneObject& root, Layout& out) {
  out.clear();
  lay_out_below(root, kLayoutRect, {1, 1}, out, true);
}

}  // namespace toydeck::platform
