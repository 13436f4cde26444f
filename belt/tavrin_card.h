// SPDX-License-Identifier: MIT
#pragma once
// Announces the cards in the belt: `Driver` walks the roster in code order and, for every row
// whose `_Card` is active in the hierarchy, plays the row's voice line (its own `_Sound` or its
// block's `_DJ`) and then activates the row's `_EEF`, if it has one. It never deactivates anything.
#include "belt/main_roster.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck {
class SceneObject;
class SoundSource;
}  // namespace toydeck

namespace toydeck::belt {

class TavrinCard final : public Component {
 public:
  // Its fields, the object names a scene binds them to by convention, and its operations.
  static ComponentType component_type();

  // In the order of the first row each voices: "T01.01_Sound", "T01_DJ", "T01.04_Sound", ...
  RefArray<SoundSource, voice_source_count> voices{"voices", voice_source_keys};
  RefArray<SceneObject, row_count> cards{"cards", row_codes};            // "T01.01_Card", ...
  RefArray<SceneObject, effect_count> effects{"effects", effect_codes};  // effect order, "_EEF"

  // An empty reference stops the walk where it is used; what ran before stays done.
  void Driver();
};

}  // namespace toydeck::belt
