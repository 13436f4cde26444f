// SPDX-License-Identifier: MIT
// The belt's walks on the whole belt scene, with no trace sink attached: `Driver` and
// `DriverCallTitle` with 0, 1 and 10 cards in the belt, and the full reset with the deck closed.
#include <benchmark/benchmark.h>

#include <string>

#include "belt/belt_types.h"
#include "belt/main_roster.h"
#include "engine/engine_types.h"
#include "engine/object.h"
#include "tests/test_scenes/belt_scene.h"

namespace toydeck::belt {
namespace {

const TypeRegistry& types() {
  static const TypeRegistry registry = [] {
    TypeRegistry r;
    register_engine_types(r);
    register_belt_types(r);
    return r;
  }();
  return registry;
}

// The belt scene with `present` cards in, spread over the roster (every 27th row).
struct Belt {
  explicit Belt(int present) {
    SceneBuilder b(runtime, "Belt");
    scene = build_belt_scene(b);
    b.install();
    for (int i = 0; i < present; ++i)
      runtime.scene()->find_named(std::string(row_codes[i * 27]) + "_Card")->set_active(true);
  }
  Runtime runtime{types()};
  BeltScene scene;
};

void BM_Driver(benchmark::State& state) {
  Belt belt(static_cast<int>(state.range(0)));
  for (auto _ : state) belt.scene.card->Driver();
}
BENCHMARK(BM_Driver)->Arg(0)->Arg(1)->Arg(10);

void BM_DriverCallTitle(benchmark::State& state) {
  Belt belt(static_cast<int>(state.range(0)));
  for (auto _ : state) belt.scene.title->DriverCallTitle();
}
BENCHMARK(BM_DriverCallTitle)->Arg(0)->Arg(1)->Arg(10);

// 586 deactivations a call; once cleared the flags stay cleared, which costs the same.
void BM_DriverRaerControlDeckClosed(benchmark::State& state) {
  Belt belt(0);
  belt.runtime.scene()->find_named("OpenDeck")->set_active(false);
  for (auto _ : state) belt.scene.reset->DriverRaerControl();
  state.counters["deactivations"] =
      benchmark::Counter(586, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DriverRaerControlDeckClosed);

}  // namespace
}  // namespace toydeck::belt
