// SPDX-License-Identifier: MIT
#include "ui/hit_test.h"

#include "ui/slider_geometry.h"

namespace toydeck::platform {

namespace {

// Goes backwards since later entries are drawn over earlier ones. An entry that `wanted` refuses
// is passed over and does not end the search. The result points into `layout`, so it must not
// outlive those entries.
template <class Wanted>
const LaidOutObject* topmost(const Layout& layout, Vec2 point, Wanted wanted) {
  for (auto it = layout.rbegin(); it != layout.rend(); ++it)
    if (wanted(*it) && it->rect.contains(point)) return &*it;
  return nullptr;
}

}  // namespace

// Right and bottom edges are outside: with x 10 and width 20, 10 hits and 30 misses.
bool contains(const AdRect& r, Vec2 p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// A banner without a scene is skipped, so one beneath it can still be found.
const AdView* house_banner_at(const std::vector<AdView>& adverts, Vec2 point) {
  for (auto it = adverts.rbegin(); it != adverts.rend(); ++it)
    if (it->kind == AdKind::Banner && !it->creative.scene.empty() && contains(it->rect, point))
      return &*it;
  return nullptr;
}

const LaidOutObject* button_at(const Layout& layout, Vec2 point) {
  return topmost(layout, point, [](const LaidOutObject& o) { return o.is_button; });
}

const LaidOutObject* object_at(const Layout& layout, Vec2 point) {
  // Buttons go first, or a label drawn over one would be returned instead.
  if (const LaidOutObject* b = button_at(layout, point)) return b;
  for (auto it = layout.rbegin(); it != layout.rend(); ++it)
    if (it->rect.contains(point)) return &*it;
  return nullptr;
}

const LaidOutObject* slider_at(const Layout& layout, Vec2 point) {
  return topmost(layout, point, [](const LaidOutObject& o) { return o.slider != nullptr; });
}

// One pass for both kinds, so where a button and a slider overlap, the later drawn wins.
const LaidOutObject* control_at(const Layout& layout, Vec2 point) {
  return topmost(layout, point,
                 [](const LaidOutObject& o) { return o.is_button || o.slider != nullptr; });
}

// Needs an object whose `slider` is not null; `control_at` can also return plain buttons.
float slider_value_at(const LaidOutObject& slider, Vec2 point) {
  const float fraction = SliderGeometry::of(slider.rect).fraction_at(point);
  return slider_value_at_fraction(*slider.slider, fraction);
}

bool hits_close_control(const AdView& advert, Vec2 point) {
  return advert.kind == AdKind::FullScreen && advert.close && contains(*advert.close, point);
}

const AdView* full_screen_advert(const std::vector<AdView>& adverts) {
  for (const AdView& a : adverts)
    if (a.kind == AdKind::FullScreen) return &a;
  return nullptr;
}

}  // namespace toydeck::platform
