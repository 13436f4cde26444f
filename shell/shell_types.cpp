#include "shell/shell_types.h"

#include <memory>

#include "engine/component_type.h"
#include "shell/ads_banner.h"
#include "shell/ads_interstitial.h"
#include "shell/backtomenu.h"
#include "shell/checkinternet.h"
#include "shell/create_obj.h"
#include "shell/createfang.h"
#include "shell/destroy_ads.h"
#include "shell/destroy_load_ads.h"
#include "shell/destroy_obj.h"
#include "shell/hide_and_show_ui.h"
#include "shell/loadscene.h"
#include "shell/quitapp.h"
#include "shell/scale_slider_bar.h"
#include "shell/show_and_hide_list.h"
#include "shell/sound_awake.h"
#include "shell/stop_anim.h"

namespace toydeck::shell {

// One function, the friend of the components whose delayed-call targets are private.
void register_shell_types(TypeRegistry& registry, const AdUnits& units) {
  // Navigation.
  registry.add(TypeBuilder<Loadscene>("Loadscene").op("LoadScene", &Loadscene::LoadScene).build());
  registry.add(TypeBuilder<Backtomenu>("Backtomenu").build());
  registry.add(TypeBuilder<Quitapp>("Quitapp").build());

  // Timed visibility.
  registry.add(TypeBuilder<CreateObj>("CreateObj")
                   .op("Cre_obj_025", &CreateObj::Cre_obj_025)
                   .op("Cre_obj_05", &CreateObj::Cre_obj_05)
                   .op("Cre_obj_7S", &CreateObj::Cre_obj_7S)
                   .op("Cre_obj_605S", &CreateObj::Cre_obj_605S)
                   .op("Cre_obj_15S", &CreateObj::Cre_obj_15S)
                   .op("Cre_obj_2S", &CreateObj::Cre_obj_2S)
                   .private_op("ShowDummy", &CreateObj::ShowDummy)
                   .build());
  registry.add(TypeBuilder<Createfang>("Createfang")
                   .op("Cre_fang", &Createfang::Cre_fang)
                   .private_op("ShowBotton", &Createfang::ShowBotton)
                   .build());
  registry.add(TypeBuilder<DestroyObj>("DestroyObj")
                   .op("ActivateMe", &DestroyObj::ActivateMe)
                   .op("Des_obj_025S", &DestroyObj::Des_obj_025S)
                   .op("Des_obj_05S", &DestroyObj::Des_obj_05S)
                   .op("Des_obj_4_S", &DestroyObj::Des_obj_4_S)
                   .op("Des_obj_10_S", &DestroyObj::Des_obj_10_S)
                   .op("Des_obj_8_S", &DestroyObj::Des_obj_8_S)
                   .op("Des_obj_18_S", &DestroyObj::Des_obj_18_S)
                   .build());
  registry.add(TypeBuilder<DestroyLoadAds>("DestroyLoadAds")
                   .ref(&DestroyLoadAds::LoadAds)
                   .op("ActivateMe", &DestroyLoadAds::ActivateMe)
                   .build());
  registry.add(TypeBuilder<Destroy_Ads>("Destroy_Ads").ref(&Destroy_Ads::WaitAds).build());
  registry.add(TypeBuilder<HideAndShowUI>("HideAndShowUI")
                   .op("ShowUI", &HideAndShowUI::ShowUI)
                   .op("HideUI", &HideAndShowUI::HideUI)
                   .build());
  // The lists have no conventional names: the scene content gives their entries.
  registry.add(TypeBuilder<ShowAndHideList>("ShowAndHideList")
                   .list(&ShowAndHideList::List_Show)
                   .list(&ShowAndHideList::List_Hide)
                   .op("ListImpact", &ShowAndHideList::ListImpact)
                   .build());

  // Presentation.
  registry.add(
      TypeBuilder<ScaleSliderBar>("ScaleSliderBar").ref(&ScaleSliderBar::ScaleSlider).build());
  registry.add(TypeBuilder<StopAnim>("StopAnim")
                   .op("StopAnimation", &StopAnim::StopAnimation)
                   .op("PlayAnimation", &StopAnim::PlayAnimation)
                   .build());
  registry.add(TypeBuilder<SoundAwake>("SoundAwake")
                   .ref(&SoundAwake::run)
                   .op("Sounder", &SoundAwake::Sounder)
                   .build());
  registry.add(TypeBuilder<Checkinternet>("Checkinternet").ref(&Checkinternet::Check).build());

  // Adverts: the unit identifiers are handed to every component made.
  registry.add(TypeBuilder<Ads_Banner>("Ads_Banner")
                   .factory([unit = units.banner] { return std::make_unique<Ads_Banner>(unit); })
                   .private_op("RequestBanner", &Ads_Banner::RequestBanner)
                   .build());
  registry.add(
      TypeBuilder<Ads_Interstitial>("Ads_Interstitial")
          .factory([unit = units.full_screen] { return std::make_unique<Ads_Interstitial>(unit); })
          .op("RequestInterstitial", &Ads_Interstitial::RequestInterstitial)
          .private_op("_ShowFullScreen", &Ads_Interstitial::_ShowFullScreen)
          .build());
}

}  // namespace toydeck::shell
