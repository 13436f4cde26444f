// SPDX-License-Identifier: MIT
#pragma once
// Where every visible object of a scene sits in the 1080x1920 portrait layout. Layout units,
// origin at the layout's top-left corner, y growing downwards: an anchor of (0, 0) is the
// parent's top-left corner and (1, 1) its bottom-right one.
//
// An object with `ui.has_rect` places its rect in its parent's: anchors are fractions of the
// parent's rect, offsets are layout units added to the anchored corners. One without takes its
// parent's rect. Then `local_position` (x, y) moves the rect, and `local_scale()` (x, y) scales
// it about its centre. Scales multiply down the tree: a child's offsets and position are in its
// parent's scaled units, so a scaled panel scales everything on it. An object whose scale is 0
// on either axis is hidden with everything below it, as is an object not active in the
// hierarchy. An arranged object (`ui.arrange`) places its active children in the cells of a
// grid instead, in the order they were switched on (see GridArrangement).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ui.h"

namespace toydeck {
class SceneObject;
class Slider;
}  // namespace toydeck

namespace toydeck::platform {

struct LayoutRect {
  float x = 0, y = 0, width = 0, height = 0;

  float right() const { return x + width; }
  float bottom() const { return y + height; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  bool operator==(const LayoutRect&) const = default;
};

inline constexpr LayoutRect kLayoutRect{0, 0, 1080, 1920};

struct LaidOutObject {
  SceneObject* object = nullptr;
  LayoutRect rect;
  Vec2 scale{1, 1};          // the product of the scales down to this object, always positive
  Slider* slider = nullptr;  // the object's slider, if it has one
  bool is_button = false;    // `ui.is_button` or a click action
};

// Every visible object in scene order (depth first, parents before children), which is also the
// drawing order: later entries are drawn over earlier ones.
using Layout = std::vector<LaidOutObject>;

// Lays out `root` and everything below it into `out`, which is cleared first and reused, so a
// steady frame allocates nothing.
void lay_out(SceneObject& root, Layout& out);

// The same as if every object were shown: where each would be drawn once its own flag is set,
// for rules about what may ever come on screen.
void lay_out_all(SceneObject& root, Layout& out);

// The layout of one scene kept from frame to frame: an update lays out again only the objects
// whose own inputs changed (SceneObject::changed_at: transform, UI data, active flag, slider) and
// those their change moves, and copies the rest from before, so a frame costs what changed. An
// update when nothing in the scene changed does nothing at all. The result is always the same as
// lay_out's.
class KeptLayout {
 public:
  // Brings the layout up to date with `root` (another root or scene is laid out whole); false
  // when nothing changed since the last update.
  bool update(SceneObject& root);
  // Lays out whole at the next update.
  void forget();

  const Layout& layout() const { return entries_; }
  // What the last update that changed something did. Either it rebuilt the layout, entries
  // moving, and `fresh(entry)` says which it laid out anew (the others are the same object as
  // before with nothing about it changed); or it patched entries in their places, those in
  // `patched()`, and every other entry is as it was.
  bool rebuilt() const { return rebuilt_; }
  bool fresh(std::size_t entry) const { return fresh_[entry]; }
  const std::vector<std::uint32_t>& patched() const { return patched_; }

 private:
  // What an object's last layout was: where its parent was, and its span of entries.
  struct Memo {
    std::uint64_t generation = 0;  // the update that made it; only the last one's hold
    LayoutRect parent;
    Vec2 parent_scale;
    std::uint32_t start = 0, count = 0;
  };
  struct MemoPatch {
    std::uint32_t object;
    LayoutRect parent;
    Vec2 parent_scale;
  };
  void walk(SceneObject& o, const LayoutRect& parent, Vec2 parent_scale);
  bool patch(SceneObject& o, const LayoutRect& parent, Vec2 parent_scale);

  std::uint64_t scene_ = 0;  // Scene::id(); 0: none
  const SceneObject* root_ = nullptr;
  std::uint64_t seen_ = 0;        // the scene's changes() when last updated
  std::uint64_t generation_ = 1;  // a new memo (0) is never the last update's
  std::vector<Memo> memos_;       // by SceneObject::index()
  Layout entries_, before_;
  std::vector<bool> fresh_;
  bool rebuilt_ = true;
  // An update's patches, applied once the whole of it is known to move no entry.
  std::vector<std::pair<std::uint32_t, LaidOutObject>> patches_;
  std::vector<MemoPatch> memo_patches_;
  std::vector<std::uint32_t> patched_;
};

}  // namespace toydeck::platform
