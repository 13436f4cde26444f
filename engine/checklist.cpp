// SPDX-License-Identifier: MIT
#include "engine/checklist.h"

#include "engine/animation_player.h"
#include "engine/object.h"

namespace toydeck {

// Compares each needed object with its mark, then shows the notices again if at least one object
// was absent.
void Checklist::Check() {
  bool any_missing = false;
  for (std::size_t i = 0; i < Needed.size(); ++i) {
    const bool missing = !Needed[i].active_in_hierarchy();
    any_missing |= missing;
    // `Missing` may be shorter than `Needed`. The entry has already counted towards any_missing,
    // so the notices still appear.
    if (i >= Missing.size() || !Missing.target(i)) continue;  // an entry without a mark
    if (SceneObject& mark = Missing[i]; mark.active_self() != missing) mark.set_active(missing);
  }
  if (!any_missing) return;
  for (std::size_t i = 0; i < Show_If_Missing.size(); ++i) {
    SceneObject& o = Show_If_Missing[i];
    o.set_active(true);
    if (auto* animation = o.component<AnimationPlayer>()) animation->play();
  }
}

}  // namespace toydeck
