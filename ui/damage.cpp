// SPDX-License-Identifier: MIT
#include "ui/damage.h"

#include <algorithm>
#include <unordered_map>

namespace toydeck::platform {

LayoutRect united(const LayoutRect& a, const LayoutRect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0};
}

bool overlaps(const LayoutRect& a, const LayoutRect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

std::optional<LayoutRect> damaged_area(const std::vector<DrawnItem>& before,
                                       const std::vector<DrawnItem>& after) {
  std::optional<LayoutRect> area;
  auto add = [&](const LayoutRect& r) {
    if (r.width > 0 && r.height > 0) area = area ? united(*area, r) : r;
  };
  // The usual case: the same objects in the same order, some looking different.
  const bool same_objects =
      before.size() == after.size() &&
      std::equal(before.begin(), before.end(), after.begin(),
                 [](const DrawnItem& a, const DrawnItem& b) { return a.object == b.object; });
  if (same_objects) {
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (before[i].look == after[i].look) continue;
      add(before[i].bounds);
      add(after[i].bounds);
    }
    return area;
  }
  // Objects came or went (a panel shown, a card hidden): matched by object. Those kept in the
  // same relative order and look need no drawing; the rest are drawn where they were and are.
  std::unordered_map<const SceneObject*, std::size_t> was;
  was.reserve(before.size());
  for (std::size_t i = 0; i < before.size(); ++i) was.emplace(before[i].object, i);
  std::vector<bool> kept(before.size(), false);
  std::size_t last_kept = 0;
  bool any_kept = false;
  for (const DrawnItem& item : after) {
    auto it = was.find(item.object);
    const bool in_order = it != was.end() && (!any_kept || it->second > last_kept);
    if (in_order && before[it->second].look == item.look) {
      kept[it->second] = true;
      last_kept = it->second;
      any_kept = true;
      continue;
    }
    add(item.bounds);
  }
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!kept[i]) add(before[i].bounds);
  return area;
}

}  // namespace toydeck::platform
