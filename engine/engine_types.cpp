// SPDX-License-Identifier: MIT
#include "engine/engine_types.h"

#include "engine/animation_player.h"
#include "engine/checklist.h"
#include "engine/component_type.h"
#include "engine/pager.h"
#include "engine/slider.h"
#include "engine/sound_source.h"
#include "engine/spotlight.h"
#include "engine/visibility_timer.h"

namespace toydeck {

// Describes the engine's own component types to the registry, so that scene content can name them,
// their settings, references and operations. Each TypeBuilder chain collects one description, and
// build() moves it out for add() to store. Because add() throws on a name it already has, this can
// run only once for a given registry. Whether a type is stepped every frame is not stated here:
// TypeBuilder works it out from whether the class overrides on_frame().
void register_engine_types(TypeRegistry& registry) {
  using Kind = SettingInfo::Kind;
  // In a setting, the two values after the default are the lower and upper bound, and {} means no
  // bound rather than 0. Volume therefore starts at 0 with no upper limit. setting() supplies no
  // set_number, so these entries only describe what the loader reads by the engine's own rules.
  registry.add(TypeBuilder<SoundSource>("SoundSource")
                   .setting({"clip",
                             Kind::ClipPath,
                             "",
                             {},
                             {},
                             "the clip it plays: its path in the scene folder's clips/ or the made "
                             "clips; none: silent"})
                   .setting({"volume", Kind::Number, "1", 0.0, {}, "loudness, 1 as recorded"})
                   .setting({"loop", Kind::Flag, "false", {}, {}, "starts over at the clip's end"})
                   .op("Play", &SoundSource::play)  // content may play a source itself
                   .build());
  // The range of `value` depends on the other two settings of the same slider, so it cannot be
  // given as fixed bounds and is told in words.
  registry.add(TypeBuilder<Slider>("Slider")
                   .setting({"min", Kind::Number, "0", {}, {}, "the value at the start"})
                   .setting({"max", Kind::Number, "1", {}, {}, "the value at the end"})
                   .setting({"value", Kind::Number, "0", {}, {}, "kept within min..max"})
                   .build());
  // Content may restart an animation from its start.
  registry.add(
      TypeBuilder<AnimationPlayer>("AnimationPlayer")
          .setting({"length", Kind::Number, "1", kShortestAnimation, {}, "seconds of one lap"})
          .setting({"loop", Kind::Flag, "false", {}, {}, "starts over at its length"})
          .setting({"speed", Kind::Number, "1", 0.0, kFastestAnimation,
                    "game time times this; 0 holds it"})
          .setting({"play_on_start", Kind::Flag, "true", {}, {}, "plays from 0 when built"})
          .setting({"tracks", Kind::Tracks, "", {}, {}, "{target, property, keys: [[t, v], ...]}"})
          .setting({"events", Kind::Events, "", {}, {}, "{time, actions}"})
          .op("Play", &AnimationPlayer::play)
          .build());
  // number() also supplies a set_number that stores the value straight in the member. The upper
  // bound comes from the class's own constant, so the description follows it when it changes.
  registry.add(TypeBuilder<VisibilityTimer>("VisibilityTimer")
                   .number(&VisibilityTimer::seconds,
                           {"seconds", Kind::Number, "1", 0.0, VisibilityTimer::max_seconds,
                            "the delay of ShowLater and HideLater"})
                   .op("ShowLater", &VisibilityTimer::ShowLater)
                   .op("HideLater", &VisibilityTimer::HideLater)
                   .build());
  // Presentation helpers that follow what the scene does, for the person watching.
  registry.add(TypeBuilder<Spotlight>("Spotlight")
                   .ref(&Spotlight::Items)
                   .list(&Spotlight::Advance_On)
                   .list(&Spotlight::Show_If_Any)
                   .list(&Spotlight::Show_If_None)
                   .list(&Spotlight::Show_At_End)
                   .list(&Spotlight::Hide_On_Leave)
                   .op("Begin", &Spotlight::Begin)
                   .op("Next", &Spotlight::Next)
                   .op("Clear", &Spotlight::Clear)
                   .build());
  // All three are growable lists without default names, so bind_by_convention() passes over them
  // and their entries have to be bound in another way.
  registry.add(TypeBuilder<Checklist>("Checklist")
                   .list(&Checklist::Needed)
                   .list(&Checklist::Missing)
                   .list(&Checklist::Show_If_Missing)
                   .op("Check", &Checklist::Check)
                   .build());
  // ref() is given no default name here, so it uses the name each Ref was constructed with, read
  // from a probe component. Renaming such a field therefore also changes which scene object it
  // binds to by convention.
  registry.add(TypeBuilder<Pager>("Pager")
                   .ref(&Pager::Pages)
                   .ref(&Pager::Label)
                   .op("Next", &Pager::Next)
                   .op("Previous", &Pager::Previous)
                   .op("CloseAll", &Pager::CloseAll)
                   .build());
}

}  // namespace toydeck
