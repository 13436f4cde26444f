// SPDX-License-Identifier: MIT
#pragma once
// Showing and hiding objects on a timer or on request: the delayed shows of CreateObj and
// Createfang, the delayed hides of DestroyObj, the instant HideAndShowUI, the list switch
// ShowAndHideList, and the hide timer that DestroyObj and the advert panels share.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sequence.h"

namespace toydeck::shell {

// Shows its own object after the delay that the operation's name carries. Every call schedules
// one more delayed show; none cancels another.
class CreateObj final : public Component {
 public:
  static ComponentType component_type();

  void Cre_obj_025() { show_after(0.25f); }
  void Cre_obj_05() { show_after(0.5f); }
  void Cre_obj_7S() { show_after(7.0f); }
  void Cre_obj_605S() { show_after(6.5f); }  // six and a half seconds
  void Cre_obj_15S() { show_after(15.0f); }
  void Cre_obj_2S() { show_after(2.0f); }

 private:
  void show_after(float seconds) { invoke("ShowDummy", seconds); }
  // Reached by the delayed call only; it runs while the object is inactive.
  void ShowDummy();
};

// Shows its own object two seconds after each call.
class Createfang final : public Component {
 public:
  static ComponentType component_type();

  void Cre_fang() { invoke("ShowBotton", 2.0f); }

 private:
  void ShowBotton();  // reached by the delayed call only
};

// Shows its own object at once, or hides it after the delay that the operation's name carries.
// Every hide call starts a timer of its own; showing does not cancel a running one.
class DestroyObj final : public Component {
 public:
  static ComponentType component_type();

  void ActivateMe();
  void Des_obj_025S() { start(RemoveAfterSeconds(0.25f)); }
  void Des_obj_05S() { start(RemoveAfterSeconds(0.5f)); }
  void Des_obj_4_S() { start(RemoveAfterSeconds(4.0f)); }
  void Des_obj_10_S() { start(RemoveAfterSeconds(10.0f)); }
  void Des_obj_8_S() { start(RemoveAfterSeconds(8.0f)); }
  void Des_obj_18_S() { start(RemoveAfterSeconds(18.0f)); }

 private:
  Sequence RemoveAfterSeconds(float seconds);
};

// Shows or hides its own object at once.
class HideAndShowUI final : public Component {
 public:
  static ComponentType component_type();

  void ShowUI();
  void HideUI();
};

// Switches one list of objects on while switching another off.
class ShowAndHideList final : public Component {
 public:
  static ComponentType component_type();

  RefList<SceneObject> List_Show{"List_Show"};
  RefList<SceneObject> List_Hide{"List_Hide"};

  void ListImpact();
};

// The hide timer: a timed sequence that waits, then clears the target's own active flag. Its
// first step only begins the wait.
Sequence hide_after(float seconds, SceneObject& target);
// The reference is read when the hide is reached, so an unset one fails after the wait.
Sequence hide_after(float seconds, const Ref<SceneObject>& target);

}  // namespace toydeck::shell
