// SPDX-License-Identifier: MIT
#pragma once
// Switches to the super form once the three companions are shown: `SuperFromShow` hides the
// companions' eyes and lights and the single weapon, then shows the combined weapon and the red
// eyes. Nothing is undone afterwards.
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck {
class SceneObject;
}  // namespace toydeck

namespace toydeck::belt {

class Superfromcontroller final : public Component {
 public:
  // Its fields, the object names a scene binds them to by convention, and its operations.
  static ComponentType component_type();

  Ref<SceneObject> AllWeapon{"AllWeapon"};
  Ref<SceneObject> Vorra{"Vorra"};
  Ref<SceneObject> Sillo{"Sillo"};
  Ref<SceneObject> Mullox{"Mullox"};
  Ref<SceneObject> VorraEyes{"VorraEyes"};
  Ref<SceneObject> SilloEyes{"SilloEyes"};
  Ref<SceneObject> MulloxEyes{"MulloxEyes"};
  Ref<SceneObject> VorraLED{"VorraLED"};
  Ref<SceneObject> SilloLED{"SilloLED"};
  Ref<SceneObject> MulloxLED{"MulloxLED"};
  Ref<SceneObject> SoloWeapon{"SoloWeapon"};
  Ref<SceneObject> Redeyes{"Redeyes"};

  void SuperFromShow();
};

}  // namespace toydeck::belt
