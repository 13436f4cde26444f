// SPDX-License-Identifier: MIT
#pragma once
// Says what a press still needs, so that a button whose condition is not met does something a
// person can see: Check looks at each object of `Needed` (there: it and all its parents on).
// Entry i of `Missing` is the mark of entry i of `Needed`: on while that one is not there, off
// once it is. When anything is missing, `Show_If_Missing` is shown afresh (switched on, and its
// AnimationPlayer, if it has one, started from 0, so a self-hiding notice stays its full time);
// with everything there Check does nothing else, so a press that succeeds is unchanged. A mark
// is switched only when it changes.
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck {

class SceneObject;

class Checklist final : public Component {
 public:
  RefList<SceneObject> Needed{"Needed"};
  RefList<SceneObject> Missing{"Missing"};
  RefList<SceneObject> Show_If_Missing{"Show_If_Missing"};

  void Check();
};

}  // namespace toydeck
