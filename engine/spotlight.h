// SPDX-License-Identifier: MIT
#pragma once
// Follows a run through a row of objects, one at a time, so that a person can see where it is:
// the items are the children of `Items`, in scene order, and the run visits those that are on.
// The item it is on shows its child `Lit`; the items it has left show their child `Passed` (an
// item without such a child simply shows nothing). Content starts it with Begin and moves it
// with Next, or lets the plays of the `Advance_On` sources move it, in the very call that plays
// them: a run that plays a sound as it leaves each item is followed to the frame.
//
// Each time the run leaves an item, `Hide_On_Leave` is hidden (before the run's next item does
// anything of its own). Begin shows `Show_If_Any` afresh when it finds an item on, and
// `Show_If_None` when it finds none; Next past the last item on ends the run and shows
// `Show_At_End` afresh. "Afresh": switched on, and its
// AnimationPlayer, if it has one, started from 0, so a self-hiding notice shown again stays its
// full time.
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck {

class SceneObject;
class SoundSource;

class Spotlight final : public Component {
 public:
  Ref<SceneObject> Items{"Items"};
  RefList<SoundSource> Advance_On{"Advance_On"};
  RefList<SceneObject> Show_If_Any{"Show_If_Any"};
  RefList<SceneObject> Show_If_None{"Show_If_None"};
  RefList<SceneObject> Show_At_End{"Show_At_End"};
  RefList<SceneObject> Hide_On_Leave{"Hide_On_Leave"};

  void Begin();  // every mark off; on to the first item that is on
  void Next();   // the item it is on passes (Hide_On_Leave goes); on to the next item that is on
  void Clear();  // every mark off; no run

  void on_create() override;
  bool running() const { return running_; }

 private:
  void light_from(std::size_t index);
  static void show_afresh(const RefList<SceneObject>& list);

  bool running_ = false;
  std::size_t at_ = 0;
};

}  // namespace toydeck
