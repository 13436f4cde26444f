// SPDX-License-Identifier: MIT
#pragma once
// Takes the belt back to its empty look once the deck is closed: while `OpenDeck` is not active
// in the hierarchy, `DriverRaerControl` clears the own flag of every reader, of every control but
// five, and of every entry of the effect-button list, one after the other with no test between.
#include "belt/main_roster.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck {
class SceneObject;
}  // namespace toydeck

namespace toydeck::belt {

class TavrinRaerControl final : public Component {
 public:
  // Its fields, the object names a scene binds them to by convention, and its operations.
  static ComponentType component_type();

  Ref<SceneObject> OpenDeck{"OpenDeck"};
  RefArray<SceneObject, row_count> readers{"readers", row_codes};    // "T01.01_Raer", ...
  RefArray<SceneObject, row_count> controls{"controls", row_codes};  // "T01.01_Control", ...
  // Effect order: 52 `_EEF_Button` objects, then T10.12's `_EEF` itself.
  RefArray<SceneObject, effect_count> effect_buttons{"effect_buttons", effect_codes};

  // Deck open: nothing. Deck closed: 269 readers, 264 controls, 53 effect buttons, 586 in all.
  // The five passed-over controls are never read.
  void DriverRaerControl();
};

}  // namespace toydeck::belt
