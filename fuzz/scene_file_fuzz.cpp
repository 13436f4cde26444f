// Feeds arbitrary bytes to the scene loader as a scene file. Whatever loads is built, installed,
// clicked and run for a few frames, so the built form is exercised as well as the refusals.
// Nothing may crash, leak or hang, whatever the bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_file/5_build.h"
#include "engine/scene_file/loader.h"

namespace toydeck::scene_file {
namespace {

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

World& world() {
  static World w;
  return w;
}

void click_all(Runtime& runtime, SceneObject& o) {
  if (o.ui.is_button) runtime.click(o);
  for (SceneObject* child : o.children()) click_all(runtime, *child);
}

}  // namespace
}  // namespace toydeck::scene_file

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace toydeck;
  using namespace toydeck::scene_file;
  World& w = world();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  LoadResult loaded = load_scene_text(text, "fuzz.yaml", w.types, w.options);
  for (const Problem& p : loaded.problems) (void)to_string(p);
  if (!loaded.plan) return 0;

  Runtime runtime(w.types);
  auto scene = std::make_unique<Scene>(runtime, "Fuzz");
  build_scene(*loaded.plan, *scene);
  Scene& installed = *scene;
  runtime.install(std::move(scene));
  click_all(runtime, installed.root());
  for (int k = 0; k < 8; ++k) runtime.frame(frame_time(k, 60));
  return 0;
}
