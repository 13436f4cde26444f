// SPDX-License-Identifier: MIT
#include "belt/superfromcontroller.h"

#include <array>

#include "belt/shown.h"
#include "engine/component_type.h"

namespace toydeck::belt {

// Binds twelve object references and one operation by name, then makes the switch in a single pass
// that keeps no state of its own.
ComponentType Superfromcontroller::component_type() {
  using S = Superfromcontroller;
  TypeBuilder<S> type("Superfromcontroller");
  for (auto object :
       {&S::AllWeapon, &S::Vorra, &S::Sillo, &S::Mullox, &S::VorraEyes, &S::SilloEyes,
        &S::MulloxEyes, &S::VorraLED, &S::SilloLED, &S::MulloxLED, &S::SoloWeapon, &S::Redeyes})
    type.ref(object);
  type.op("SuperFromShow", &S::SuperFromShow);
  return type.build();
}

void Superfromcontroller::SuperFromShow() {
  // Returns before any flag has changed, so a missing companion leaves the display as it was.
  if (!all_shown(Vorra, Sillo, Mullox)) return;
  const std::array<const Ref<SceneObject>*, 7> hidden{
      &VorraEyes, &SilloEyes, &MulloxEyes, &VorraLED, &SilloLED, &MulloxLED, &SoloWeapon};
  // The companions themselves are not in the list and keep their own flags.
  for (const Ref<SceneObject>* object : hidden) (*object)->set_active(false);
  AllWeapon->set_active(true);
  Redeyes->set_active(true);
}

}  // namespace toydeck::belt
