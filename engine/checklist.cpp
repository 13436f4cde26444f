// SPDX-License-Identifier: MIT
#include "engine/checklist.h"

#include <cstdint>

#include "engine/animation_player.h"
#include "engine/object.h"

namespace toydeck {

void Checklist::Check() {
  bool any_missing = false;
  std::uint64_t last_on = 0;  // when the last mark kept on, in the order of Needed, went on
  for (std::size_t i = 0; i < Needed.size(); ++i) {
    const bool missing = !Needed[i].active_in_hierarchy();
    any_missing |= missing;
    if (i >= Missing.size() || !Missing.target(i)) continue;  // an entry without a mark
    SceneObject& mark = Missing[i];
    if (!missing) {
      if (mark.active_self()) mark.set_active(false);
      continue;
    }
    if (mark.active_self() && mark.switched_on() < last_on) mark.set_active(false);  // out of order
    if (!mark.active_self()) mark.set_active(true);
    last_on = mark.switched_on();
  }
  if (!any_missing) return;
  for (std::size_t i = 0; i < Show_If_Missing.size(); ++i) {
    SceneObject& o = Show_If_Missing[i];
    o.set_active(true);
    if (auto* animation = o.component<AnimationPlayer>()) animation->play();
  }
}

}  // namespace toydeck
