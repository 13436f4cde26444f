#include "belt/superfromcontroller.h"

#include <array>

#include "belt/shown.h"

namespace toydeck::belt {

void Superfromcontroller::SuperFromShow() {
  if (!all_shown(Vorra, Sillo, Mullox)) return;
  const std::array<const Ref<SceneObject>*, 7> hidden{
      &VorraEyes, &SilloEyes, &MulloxEyes, &VorraLED, &SilloLED, &MulloxLED, &SoloWeapon};
  for (const Ref<SceneObject>* object : hidden) (*object)->set_active(false);
  AllWeapon->set_active(true);
  Redeyes->set_active(true);
}

}  // namespace toydeck::belt
