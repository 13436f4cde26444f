// SPDX-License-Identifier: MIT
#include "shell/timed_visibility.h"

#include "engine/component_type.h"

namespace toydeck::shell {

// CreateObj

ComponentType CreateObj::component_type() {
  return TypeBuilder<CreateObj>("CreateObj")
      .op("Cre_obj_025", &CreateObj::Cre_obj_025)
      .op("Cre_obj_05", &CreateObj::Cre_obj_05)
      .op("Cre_obj_7S", &CreateObj::Cre_obj_7S)
      .op("Cre_obj_605S", &CreateObj::Cre_obj_605S)
      .op("Cre_obj_15S", &CreateObj::Cre_obj_15S)
      .op("Cre_obj_2S", &CreateObj::Cre_obj_2S)
      .private_op("ShowDummy", &CreateObj::ShowDummy)
      .build();
}

void CreateObj::ShowDummy() {
  object().set_active(true);
}

// Createfang

ComponentType Createfang::component_type() {
  return TypeBuilder<Createfang>("Createfang")
      .op("Cre_fang", &Createfang::Cre_fang)
      .private_op("ShowBotton", &Createfang::ShowBotton)
      .build();
}

void Createfang::ShowBotton() {
  object().set_active(true);
}

// DestroyObj

ComponentType DestroyObj::component_type() {
  return TypeBuilder<DestroyObj>("DestroyObj")
      .op("ActivateMe", &DestroyObj::ActivateMe)
      .op("Des_obj_025S", &DestroyObj::Des_obj_025S)
      .op("Des_obj_05S", &DestroyObj::Des_obj_05S)
      .op("Des_obj_4_S", &DestroyObj::Des_obj_4_S)
      .op("Des_obj_10_S", &DestroyObj::Des_obj_10_S)
      .op("Des_obj_8_S", &DestroyObj::Des_obj_8_S)
      .op("Des_obj_18_S", &DestroyObj::Des_obj_18_S)
      .build();
}

void DestroyObj::ActivateMe() {
  object().set_active(true);
}

Sequence DestroyObj::RemoveAfterSeconds(float seconds) {
  return hide_after(seconds, object());
}

// HideAndShowUI

ComponentType HideAndShowUI::component_type() {
  return TypeBuilder<HideAndShowUI>("HideAndShowUI")
      .op("ShowUI", &HideAndShowUI::ShowUI)
      .op("HideUI", &HideAndShowUI::HideUI)
      .build();
}

void HideAndShowUI::ShowUI() {
  object().set_active(true);
}

void HideAndShowUI::HideUI() {
  object().set_active(false);
}

// ShowAndHideList

// The lists have no conventional names: the scene content gives their entries.
ComponentType ShowAndHideList::component_type() {
  return TypeBuilder<ShowAndHideList>("ShowAndHideList")
      .list(&ShowAndHideList::List_Show)
      .list(&ShowAndHideList::List_Hide)
      .op("ListImpact", &ShowAndHideList::ListImpact)
      .build();
}

// One (show, hide) pair per combination of entries, the show inside the inner loop. So with an
// empty List_Hide nothing is shown, with an empty List_Show List_Hide is never read, and an
// object in both lists ends hidden unless it is the last entry of List_Show and not the last of
// List_Hide. Counts and entries are read afresh each time: an unset list or entry stops the
// switch where it is reached, keeping what was done before.
void ShowAndHideList::ListImpact() {
  for (std::size_t i = 0; i < List_Show.get().size(); ++i) {
    for (std::size_t j = 0; j < List_Hide.get().size(); ++j) {
      List_Show.get()[i].set_active(true);
      List_Hide.get()[j].set_active(false);
    }
  }
}

// The hide timer

Sequence hide_after(float seconds, SceneObject& target) {
  co_await wait(seconds);
  target.set_active(false);
}

Sequence hide_after(float seconds, const Ref<SceneObject>& target) {
  co_await wait(seconds);
  target->set_active(false);
}

}  // namespace toydeck::shell
