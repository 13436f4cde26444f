// SPDX-License-Identifier: MIT
#pragma once
// What the scene file and plan file fuzz targets load with: the engine's types, a component with
// a reference of every shape and operations with and without an argument, and two rosters.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_file/options.h"

namespace toydeck::scene_file::fuzzing {

inline constexpr std::array<std::string_view, 3> lamp_keys{"T01.01", "T01.02", "T02.01"};

// A component with a reference of every shape and operations with and without an argument.
class Lamp final : public Component {
 public:
  Ref<SceneObject> Bulb{"Bulb"};
  Ref<SoundSource> Click{"Click"};
  RefArray<SceneObject, 3> cards{"cards", lamp_keys};
  RefList<SceneObject> shown{"shown"};
  void Toggle() { Bulb->set_active(!Bulb->active_self()); }
  void Show(const std::string& path) {
    if (SceneObject* o = scene().find(path)) o->set_active(true);
    for (std::size_t i = 0; i < shown.get().size(); ++i) shown[i].set_active(true);
  }
  // At 60 frames a second 0.05 s is about three frames, so a click on the first frames' scene
  // comes due within the eight frames the targets run.
  void Later() { invoke("Toggle", 0.05f); }
  void Hidden() {}
};

class Ticker final : public Component {
 public:
  Ref<AnimationPlayer> Player{"Player"};
  void on_frame() override { ++frames; }
  void Faster() { Player->set_speed(2); }
  int frames = 0;
};

struct World {
  World() {
    register_engine_types(types);
    // Keys and object names pair up by position: key "T01.01" goes with "T01.01_Card", so both
    // lists need the same length and order.
    types.add(TypeBuilder<Lamp>("Lamp")
                  .ref(&Lamp::Bulb)
                  .ref(&Lamp::Click)
                  .list(&Lamp::cards, {lamp_keys.begin(), lamp_keys.end()},
                        {"T01.01_Card", "T01.02_Card", "T02.01_Card"})
                  .list(&Lamp::shown)
                  .op("Toggle", &Lamp::Toggle)
                  .op("Show", &Lamp::Show)
                  .op("Later", &Lamp::Later)
                  .private_op("Hidden", &Lamp::Hidden)
                  .build());
    types.add(
        TypeBuilder<Ticker>("Ticker").ref(&Ticker::Player).op("Faster", &Ticker::Faster).build());
    options.rosters["main"] = {"main",
                               {"code", "block", "position", "effect"},
                               {{"T01.01", "1", "1", "no"},
                                {"T01.02", "1", "2", "yes"},
                                {"T02.01", "2", "1", "yes"},
                                {"T02.02", "2", "2", "no"}}};
    options.rosters["gun"] = {"gun", {"code", "kind"}, {{"V01", "hero"}, {"V02", "monster"}}};
  }
  TypeRegistry types;
  LoadOptions options;
};

// Built on the first call and kept until the process ends, so a change made to it while handling
// one input would carry over to the next.
inline World& world() {
  static World w;
  return w;
}

inline void click_all(Runtime& runtime, SceneObject& o) {
  if (o.ui.is_button) runtime.click(o);
  for (SceneObject* child : o.children()) click_all(runtime, *child);
}

}  // namespace toydeck::scene_file::fuzzing
