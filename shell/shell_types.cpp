// SPDX-License-Identifier: MIT
#include "shell/shell_types.h"

#include "engine/component_type.h"
#include "shell/adverts.h"
#include "shell/navigation.h"
#include "shell/presentation.h"
#include "shell/timed_visibility.h"

namespace toydeck::shell {

// Hands the registry one description per shell component, grouped by the header that declares it.
// A new component needs its own line here as well as its component_type(). The unit strings are
// copied into the advert factories, so units need only last for this call.
void register_shell_types(TypeRegistry& registry, const AdUnits& units) {
  registry.add(Loadscene::component_type());
  registry.add(Backtomenu::component_type());
  registry.add(Quitapp::component_type());

  registry.add(CreateObj::component_type());
  registry.add(Createfang::component_type());
  registry.add(DestroyObj::component_type());
  registry.add(HideAndShowUI::component_type());
  registry.add(ShowAndHideList::component_type());

  registry.add(ScaleSliderBar::component_type());
  registry.add(StopAnim::component_type());
  registry.add(SoundAwake::component_type());
  registry.add(Checkinternet::component_type());

  // The unit identifiers are handed to every advert component made.
  registry.add(Ads_Banner::component_type(units.banner));
  // Both units are plain strings, so swapping them would still compile.
  registry.add(Ads_Interstitial::component_type(units.full_screen));
  registry.add(DestroyLoadAds::component_type());
  registry.add(Destroy_Ads::component_type());
}

}  // namespace toydeck::shell
