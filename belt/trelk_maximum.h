// SPDX-License-Identifier: MIT
#pragma once
// Shows the combined Trelk display: with `C`, `H`, `L` and `J` shown, `Trelkmaximum` activates
// `Trelk`; then, testing all five parts afresh, with `P` shown too it activates `Sword`. It never
// hides either again.
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck {
class SceneObject;
}  // namespace toydeck

namespace toydeck::belt {

class TrelkMaximum final : public Component {
 public:
  // Its fields, the object names a scene binds them to by convention, and its operations.
  static ComponentType component_type();

  Ref<SceneObject> C{"C"};
  Ref<SceneObject> H{"H"};
  Ref<SceneObject> L{"L"};
  Ref<SceneObject> J{"J"};
  Ref<SceneObject> P{"P"};
  Ref<SceneObject> Trelk{"Trelk"};
  Ref<SceneObject> Sword{"Sword"};

  void Trelkmaximum();
};

}  // namespace toydeck::belt
