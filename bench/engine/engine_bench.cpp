// SPDX-License-Identifier: MIT
// The runtime's fixed costs: an idle frame of a belt-sized scene, many pending sequences, and the
// active-in-hierarchy test that every visibility check makes.
#include <benchmark/benchmark.h>

#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_builder.h"

namespace toydeck {
namespace {

class Ticker final : public Component {
 public:
  void on_frame() override { ++ticks; }
  void Start() { start(loop()); }
  long ticks = 0;

 private:
  Sequence loop() {
    for (;;) co_await wait(0.25f);
  }
};

TypeRegistry& types() {
  static TypeRegistry r = [] {
    TypeRegistry t;
    register_engine_types(t);
    t.add(TypeBuilder<Ticker>("Ticker").op("Start", &Ticker::Start).build());
    return t;
  }();
  return r;
}

// 2,000 objects in pages of 40, 50 of them with a per-frame component.
void BM_IdleFrame(benchmark::State& state) {
  Runtime rt{types()};
  SceneBuilder b(rt);
  for (int i = 0; i < 2000; ++i) {
    std::string path = "Root/Page" + std::to_string(i / 40) + "/Slot" + std::to_string(i);
    if (i % 40 == 0)
      b.add<Ticker>(path);
    else
      b.object(path, i % 3 != 0);
  }
  b.install();
  std::int64_t k = 0;
  for (auto _ : state) rt.frame(frame_time(k++, 60));
  state.counters["objects"] = static_cast<double>(rt.scene()->object_count());
}
BENCHMARK(BM_IdleFrame);

// 10,000 sequences each waiting 0.25 s: one in fifteen frames resumes them all.
void BM_PendingSequences(benchmark::State& state) {
  Runtime rt{types()};
  SceneBuilder b(rt);
  Ticker& t = b.add<Ticker>("T");
  b.install();
  rt.frame(0);
  for (int i = 0; i < 10000; ++i) t.Start();
  std::int64_t k = 1;
  for (auto _ : state) rt.frame(frame_time(k++, 60));
  state.counters["sequences"] = static_cast<double>(rt.scene()->pending_sequences());
}
BENCHMARK(BM_PendingSequences);

void BM_ActiveInHierarchyDepth8(benchmark::State& state) {
  Runtime rt{types()};
  SceneBuilder b(rt);
  SceneObject& leaf = b.object("A/B/C/D/E/F/G/H");
  b.install();
  for (auto _ : state) benchmark::DoNotOptimize(leaf.active_in_hierarchy());
}
BENCHMARK(BM_ActiveInHierarchyDepth8);

}  // namespace
}  // namespace toydeck
