// SPDX-License-Identifier: MIT
#pragma once
// Plays the title call of the cards in the belt: `DriverCallTitle` walks the roster in code order
// and, for every row whose `_Card` is active in the hierarchy, plays the source of the row's
// title-call kind. Same-kind cards restart the one source, so it is heard once.
#include "belt/main_roster.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck {
class SceneObject;
class SoundSource;
}  // namespace toydeck

namespace toydeck::belt {

class TavrinTitle final : public Component {
 public:
  // Its fields, the object names a scene binds them to by convention, and its operations.
  static ComponentType component_type();

  Ref<SoundSource> HeroCall{"HeroCall"};
  Ref<SoundSource> AttackCall{"AttackCall"};
  Ref<SoundSource> FormCall{"FormCall"};
  Ref<SoundSource> FinalFormCall{"FinalFormCall"};
  Ref<SoundSource> FinalAttackCall{"FinalAttackCall"};
  Ref<SoundSource> GrandFinalCall{"GrandFinalCall"};
  RefArray<SceneObject, row_count> cards{"cards", row_codes};  // "T01.01_Card", ...

  // A call source no present card needs is never read, so it may be left empty.
  void DriverCallTitle();
};

}  // namespace toydeck::belt
