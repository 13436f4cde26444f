// SPDX-License-Identifier: MIT
// Loading a 2,000-object scene from its file (read, parse, compile, build) against building it
// again from the cached plan, which is what re-entering a scene costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_file/5_build.h"
#include "engine/scene_file/loader.h"

namespace toydeck::scene_file {
namespace {

// Compares the full path from YAML text to a built scene with the last step alone. Fixture
// registers Lamp and saves the output of scene_text() to a temporary file, which both benchmarks
// load through a SceneLoader into a plan that build_scene() turns into objects. LoadFromFile
// repeats the load on each pass, while BuildFromPlan loads once before its loop and reuses the
// plan. Lamp is there to be bound, so its Toggle does nothing.
class Lamp final : public Component {
 public:
  Ref<SceneObject> Bulb{"Bulb"};
  Ref<SoundSource> Click{"Click"};
  void Toggle() {}
};

// 40 panels of 49 objects each (and the panel itself): 2,000 objects with rects, fills, text,
// buttons, sound sources and components bound by path and by convention.
std::string scene_text() {
  std::string t = "objects:\n";
  for (int p = 0; p < 40; ++p) {
    std::string panel = "Panel" + std::to_string(p);
    // The leading spaces are YAML structure: items start at column 6 under children, their keys at
    // column 8. Colours are quoted because a bare # after a space starts a YAML comment.
    t += "  - name: " + panel +
         "\n    ui: {rect: {anchor_min: [0, 0], anchor_max: [1, 1]}, fill: \"#202020\"}\n"
         "    children:\n";
    for (int i = 0; i < 49; ++i) {
      std::string name = panel + "_Item" + std::to_string(i);
      t += "      - name: " + name + "\n";
      t += "        transform: {position: {x: " + std::to_string(i * 10) + ", y: -40}}\n";
      switch (i % 4) {
        case 0:
          // Bulb points at the item itself and Click at Item2 of the same panel, which gets its
          // SoundSource from case 2.
          t += "        components:\n          - type: Lamp\n            Bulb: " + panel + "/" +
               name + "\n            Click: " + panel + "/" + panel + "_Item2\n";
          break;
        case 1:
          // The second action needs a Lamp on the item before: i % 4 is 1 here, so i - 1 falls in
          // case 0, as when Item5 calls Item4.
          t += "        ui:\n          rect: {anchor_min: [0.1, 0.1], anchor_max: [0.9, 0.2], "
               "offset_min: [4, 4]}\n"
               "          fill: \"#3050a0ff\"\n          radius: 12\n          text: Item " +
               std::to_string(i) + "\n          button: [\"" + panel + "/" + name +
               ": SetActive(false)\", \"" + panel + "_Item" + std::to_string(i - 1) +
               ": Lamp.Toggle\"]\n";
          break;
        case 2:
          t += "        components:\n          - {type: SoundSource, volume: 0.8}\n";
          break;
        default:
          t += "        active: false\n";
      }
    }
  }
  return t;
}

struct Fixture {
  Fixture() {
    register_engine_types(types);
    // Lamp and Toggle must be spelled as in scene_text(), which refers to them by name.
    types.add(TypeBuilder<Lamp>("Lamp")
                  .ref(&Lamp::Bulb)
                  .ref(&Lamp::Click)
                  .op("Toggle", &Lamp::Toggle)
                  .build());
    file = std::filesystem::temp_directory_path() / "scene_file_bench.yaml";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a loader opens the file.
    std::ofstream(file) << scene_text();
  }
  ~Fixture() { std::filesystem::remove(file); }

  TypeRegistry types;
  std::filesystem::path file;
  LoadOptions options;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void LoadFromFile(benchmark::State& state) {
  Fixture& f = fixture();
  Runtime runtime(f.types);
  const SceneLoader loader(f.types, f.options, SceneList::of_file(f.file));
  for (auto _ : state) {
    LoadResult loaded = loader.reload(loader.list().scenes.front());
    if (!loaded.plan) {
      state.SkipWithError(to_string(loaded.problems.at(0)).c_str());
      break;
    }
    Scene scene(runtime, "Bench");
    build_scene(*loaded.plan, scene);
    benchmark::DoNotOptimize(scene.object_count());
    if (scene.object_count() != 2000) state.SkipWithError("not 2,000 objects");
  }
}
BENCHMARK(LoadFromFile)->Unit(benchmark::kMillisecond);

void BuildFromPlan(benchmark::State& state) {
  Fixture& f = fixture();
  Runtime runtime(f.types);
  const SceneLoader loader(f.types, f.options, SceneList::of_file(f.file));
  LoadResult loaded = loader.reload(loader.list().scenes.front());
  if (!loaded.plan) return state.SkipWithError(to_string(loaded.problems.at(0)).c_str());
  for (auto _ : state) {
    // Destroyed at the end of each pass, inside the timed loop, so teardown counts here as it does
    // in LoadFromFile.
    Scene scene(runtime, "Bench");
    build_scene(*loaded.plan, scene);
    benchmark::DoNotOptimize(scene.object_count());
  }
}
BENCHMARK(BuildFromPlan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace toydeck::scene_file
