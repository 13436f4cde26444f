// SPDX-License-Identifier: MIT
#pragma once
// The gun's card reader. `Driver` fires every loaded card in code order: the row's button, its
// call, its voice line and the gun's loop sound, with the row's pauses between them. The
// component holds references only; a running firing sequence lives with the runtime.
#include <array>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/sequence.h"
#include "gun/gun_keys.h"

namespace toydeck {
class SceneObject;
class SoundSource;
}  // namespace toydeck

namespace toydeck::gun {

class VeylanCard final : public Component {
 public:
  // Its fields, the object names a scene binds them to by convention, and its operations.
  static ComponentType component_type();

  Ref<SoundSource> HeroCall{"HeroCall"};
  Ref<SoundSource> AttackCall{"AttackCall"};
  Ref<SoundSource> FormCall{"FormCall"};  // held for the scene; no row plays it
  Ref<SoundSource> FinalFormCall{"FinalFormCall"};
  Ref<SoundSource> FinalAttackCall{"FinalAttackCall"};
  Ref<SoundSource> GrundelHeroCall{"GrundelHeroCall"};
  Ref<SoundSource> GrundelCall{"GrundelCall"};

  Ref<SoundSource> Veylan_Loop_Sound{"Veylan_Loop_Sound"};
  Ref<SoundSource> Grundel_Veylan_Loop_Sound{"Grundel_Veylan_Loop_Sound"};

  RefArray<SoundSource, voice_sources.size()> voices{"voices", voice_keys};
  // Active in the hierarchy while the card is loaded in the gun.
  RefArray<SceneObject, gun_roster.size()> cards{"cards", card_keys};

  Ref<SceneObject> Veylan_Change_Button{"Veylan_Change_Button"};
  Ref<SceneObject> Grundel_Veylan_Change_Button{"Grundel_Veylan_Change_Button"};
  Ref<SceneObject> Dimension_Shoot_Button{"Dimension_Shoot_Button"};
  Ref<SceneObject> Active_Shoot_Button{"Active_Shoot_Button"};
  Ref<SceneObject> Veylan_Complete_Change_Button{"Veylan_Complete_Change_Button"};

  // Starts a firing sequence from V01. Its first step (the scan up to the first loaded card and
  // that card's button) runs here; with no card loaded the sequence ends before this returns.
  void Driver();

  // The firing sequence of `card`. Public so that its enumerator view can be driven directly.
  static Sequence RemoveAfterSeconds(VeylanCard& card);
};

// The references the roster's enums name, indexed by the enums' values.
inline constexpr std::array<Ref<SoundSource> VeylanCard::*, gun_call_names.size()> gun_call_refs = {
    &VeylanCard::HeroCall,      &VeylanCard::AttackCall,      &VeylanCard::FormCall,
    &VeylanCard::FinalFormCall, &VeylanCard::FinalAttackCall, &VeylanCard::GrundelHeroCall,
    &VeylanCard::GrundelCall,
};
inline constexpr std::array<Ref<SoundSource> VeylanCard::*, gun_loop_names.size()> gun_loop_refs = {
    &VeylanCard::Veylan_Loop_Sound,
    &VeylanCard::Grundel_Veylan_Loop_Sound,
};
inline constexpr std::array<Ref<SceneObject> VeylanCard::*, gun_button_names.size()>
    gun_button_refs = {
        &VeylanCard::Veylan_Change_Button,          &VeylanCard::Grundel_Veylan_Change_Button,
        &VeylanCard::Dimension_Shoot_Button,        &VeylanCard::Active_Shoot_Button,
        &VeylanCard::Veylan_Complete_Change_Button,
};

}  // namespace toydeck::gun
