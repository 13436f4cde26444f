// SPDX-License-Identifier: MIT
#include "ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/scene.h"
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

LayoutRect scaled_about_centre(const LayoutRect& r, Vec2 s) {
  const Vec2 c = r.center();
  const float w = r.width * s.x, h = r.height * s.y;
  return {c.x - w / 2, c.y - h / 2, w, h};
}

// Where `o` lands in a parent laid out at `parent` with `parent_scale`; false when it is hidden
// with everything below it (off, unless `all`, or scaled to nothing).
bool place(SceneObject& o, const LayoutRect& parent, Vec2 parent_scale, bool all,
           LaidOutObject& entry) {
  if (!all && !o.active_self()) return false;  // the ancestors were checked on the way down
  // A mirrored scale draws unmirrored: only its size counts.
  const Vec2 own{std::fabs(o.local_scale().x), std::fabs(o.local_scale().y)};
  if (own.x == 0 || own.y == 0) return false;

  LayoutRect rect = o.ui.has_rect ? anchored(o.ui.rect, parent, parent_scale) : parent;
  rect.x += o.local_position.x * parent_scale.x;
  rect.y += o.local_position.y * parent_scale.y;
  rect = scaled_about_centre(rect, own);
  const Vec2 scale{parent_scale.x * own.x, parent_scale.y * own.y};
  entry = {&o, rect, scale, o.component<Slider>(), o.ui.is_button || !o.ui.on_click.empty()};
  return true;
}

// The active children of an arranged object, in the order they were switched on, each in a cell
// of its own: `walk(child, cell, cell_scale)` for each. The list is kept between frames (one per
// thread), used as a stack so that arranged objects may nest.
template <class Walk>
void arrange(SceneObject& o, const LayoutRect& rect, Vec2 scale, Walk&& walk) {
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
    if (count > 0) walk(*on[first + std::size_t(std::clamp(grid.page, 0, count - 1))], rect, scale);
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
    walk(*on[first + std::size_t(i)], cell, cell_scale);
  }
  on.resize(first);
}

void lay_out_below(SceneObject& o, const LayoutRect& parent, Vec2 parent_scale, Layout& out,
                   bool all) {
  LaidOutObject entry;
  if (!place(o, parent, parent_scale, all, entry)) return;
  out.push_back(entry);
  const auto walk = [&](SceneObject& child, const LayoutRect& r, Vec2 s) {
    lay_out_below(child, r, s, out, false);
  };
  // Shown as if every object were on, the arranged children all count as within the area.
  if (o.ui.arrange.columns > 0 && !all) return arrange(o, entry.rect, entry.scale, walk);
  for (SceneObject* child : o.children()) lay_out_below(*child, entry.rect, entry.scale, out, all);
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

bool KeptLayout::update(SceneObject& root) {
  const Scene& scene = root.scene();
  if (scene.id() == scene_ && &root == root_ && scene.changes() == seen_) return false;
  const bool same_scene = scene.id() == scene_ && &root == root_;
  if (same_scene && memos_.size() == scene.object_count() + 1) {
    // Most changes move no entry (a colour, a text, a position): those are patched in place.
    patches_.clear();
    memo_patches_.clear();
    if (patch(root, kLayoutRect, {1, 1})) {
      patched_.clear();
      for (const auto& [at, entry] : patches_) {
        entries_[at] = entry;
        patched_.push_back(at);
      }
      for (const MemoPatch& m : memo_patches_) {
        memos_[m.object].parent = m.parent;
        memos_[m.object].parent_scale = m.parent_scale;
      }
      rebuilt_ = false;
      seen_ = scene.changes();
      return true;
    }
  }
  if (!same_scene) {
    memos_.clear();  // nothing of another scene's layout holds
    scene_ = scene.id();
    root_ = &root;
  }
  memos_.resize(scene.object_count() + 1);  // an object added since has no memo yet
  std::swap(before_, entries_);
  entries_.clear();
  fresh_.clear();
  ++generation_;
  if (root.active_in_hierarchy()) walk(root, kLayoutRect, {1, 1});
  seen_ = scene.changes();
  rebuilt_ = true;
  return true;
}

void KeptLayout::forget() {
  scene_ = 0;
  root_ = nullptr;
  memos_.clear();
  entries_.clear();
  fresh_.clear();
  rebuilt_ = true;
}

namespace {
// How many entries an update patches at most before it rebuilds instead.
std::size_t most_patches(std::size_t entries) {
  return entries / 8 + 16;
}
}  // namespace

// What changed below `o`, as patches to the entries in their places; false as soon as an entry
// would come, go or move (an object shown or hidden, an arrangement's children changing), which
// needs the layout rebuilt.
bool KeptLayout::patch(SceneObject& o, const LayoutRect& parent, Vec2 parent_scale) {
  const Memo& memo = memos_[o.index()];
  if (memo.generation != generation_) return false;  // not laid out by the last rebuild
  const bool same_self =
      o.changed_at() <= seen_ && memo.parent == parent && memo.parent_scale == parent_scale;
  if (same_self && o.below_changed_at() <= seen_) return true;
  LaidOutObject entry;
  if (same_self) {
    if (memo.count == 0) return true;  // hidden, and what is below it with it
    entry = entries_[memo.start];
  } else {
    // Moved or changed, it may move all below it: past a part of the scene, a rebuild costs less
    // than patches kept to be applied.
    if (memo.count > most_patches(entries_.size())) return false;
    const bool shown = place(o, parent, parent_scale, false, entry);
    if (shown != (memo.count > 0)) return false;
    memo_patches_.push_back({o.index(), parent, parent_scale});
    if (!shown) return true;
    // Its own change may rearrange its children (a page turned, a cell count changed).
    if (o.ui.arrange.columns > 0 && o.changed_at() > seen_) return false;
    patches_.emplace_back(memo.start, entry);
    if (patches_.size() > most_patches(entries_.size())) return false;
  }
  bool ok = true;
  const auto child_patch = [&](SceneObject& child, const LayoutRect& r, Vec2 s) {
    ok = ok && patch(child, r, s);
  };
  if (o.ui.arrange.columns > 0)
    arrange(o, entry.rect, entry.scale, child_patch);
  else
    for (SceneObject* child : o.children())
      if (!(ok = patch(*child, entry.rect, entry.scale))) break;
  return ok;
}

// As lay_out_below, but a subtree in which nothing changed and that lands where it did copies
// its entries from the layout before.
void KeptLayout::walk(SceneObject& o, const LayoutRect& parent, Vec2 parent_scale) {
  Memo& memo = memos_[o.index()];
  const auto start = std::uint32_t(entries_.size());
  const bool same_self = memo.generation + 1 == generation_ && o.changed_at() <= seen_ &&
                         memo.parent == parent && memo.parent_scale == parent_scale;
  if (same_self && o.below_changed_at() <= seen_) {
    // The memos of the objects it shows (its own among them) move with their entries; the hidden
    // ones below it are left behind and so are laid out anew should they show again.
    const std::uint32_t from = memo.start, count = memo.count;
    for (std::uint32_t k = from; k < from + count; ++k) {
      const LaidOutObject& e = before_[k];
      Memo& inner = memos_[e.object->index()];
      inner.start = inner.start - from + start;
      inner.generation = generation_;
      entries_.push_back(e);
      fresh_.push_back(false);
    }
    memo.start = start;
    memo.generation = generation_;
    return;
  }
  LaidOutObject entry;
  if (same_self) {
    // Only something below changed: its own entry stands (or it stays hidden).
    const bool shown = memo.count > 0;
    if (shown) entry = before_[memo.start];
    memo = {generation_, parent, parent_scale, start, 0};
    if (!shown) return;
    entries_.push_back(entry);
    fresh_.push_back(false);
  } else {
    memo = {generation_, parent, parent_scale, start, 0};
    if (!place(o, parent, parent_scale, false, entry)) return;
    entries_.push_back(entry);
    fresh_.push_back(true);
  }
  const auto child_walk = [&](SceneObject& child, const LayoutRect& r, Vec2 s) {
    walk(child, r, s);
  };
  if (o.ui.arrange.columns > 0)
    arrange(o, entry.rect, entry.scale, child_walk);
  else
    for (SceneObject* child : o.children()) walk(*child, entry.rect, entry.scale);
  // `memo` still refers to this object's: the memos were sized before the walk.
  memo.count = std::uint32_t(entries_.size()) - start;
}

}  // namespace toydeck::platform
