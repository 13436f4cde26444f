// SPDX-License-Identifier: MIT
#include "engine/spotlight.h"

#include "engine/animation_player.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/sound_source.h"

namespace toydeck {

namespace {

// The run's state is two fields, running_ and at_. Only light_from moves at_, and it ends the run
// when no item from the given index on is active. Begin and Next therefore read running_ straight
// after calling it to pick the lists to show.
void mark(SceneObject& item, const char* name, bool on) {
  if (SceneObject* m = item.child(name); m && m->active_self() != on) m->set_active(on);
}

}  // namespace

void Spotlight::on_create() {
  for (std::size_t i = 0; i < Advance_On.size(); ++i)
    if (SoundSource* s = Advance_On.target(i))
      // Guarded here: a fault of this follower never reaches the run that played the sound.
      s->on_play([this] { runtime().guarded(this, "Next", [this] { Next(); }); });
}

void Spotlight::show_afresh(const RefList<SceneObject>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    SceneObject& o = list[i];
    o.set_active(true);
    if (auto* animation = o.component<AnimationPlayer>()) animation->play();
  }
}

void Spotlight::Clear() {
  for (SceneObject* item : Items->children()) {
    mark(*item, "Lit", false);
    mark(*item, "Passed", false);
  }
  running_ = false;
}

void Spotlight::Begin() {
  Clear();
  running_ = true;
  light_from(0);
  show_afresh(running_ ? Show_If_Any : Show_If_None);
}

void Spotlight::Next() {
  if (!running_) return;
  const auto& items = Items->children();
  // The children are read anew at each step, so at_ may be past the end if the row has shrunk.
  if (at_ < items.size()) {
    mark(*items[at_], "Lit", false);
    mark(*items[at_], "Passed", true);
  }
  for (std::size_t i = 0; i < Hide_On_Leave.size(); ++i)
    if (Hide_On_Leave[i].active_self()) Hide_On_Leave[i].set_active(false);
  light_from(at_ + 1);
  // running_ was true on entry, so false here means the row has just ended: with three items and
  // at_ at 2, light_from(3) finds nothing.
  if (!running_) show_afresh(Show_At_End);
}

void Spotlight::light_from(std::size_t index) {
  const auto& items = Items->children();
  // at_ is itself the loop counter, so on return it stays at the lit item.
  for (at_ = index; at_ < items.size(); ++at_)
    if (items[at_]->active_in_hierarchy()) {
      mark(*items[at_], "Lit", true);
      return;
    }
  running_ = false;
}

}  // namespace toydeck
