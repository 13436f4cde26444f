// SPDX-License-Identifier: MIT
// What a frame costs the renderer at 1,000, 10,000 and 20,000 objects (panels of 100 cards, each
// with a label), drawn offscreen at 540x960 as the window draws:
//
//   Idle       nothing changed: the frame is found to need no drawing
//   OneChange  one card's colour changes each frame: laid out, looked at and drawn again
//   AllMove    everything moves (the scene's root does) and the frame is drawn whole, with the
//              text and pictures made before: a whole frame's layout and drawing
//   Whole      a frame laid out and drawn whole by a renderer that keeps nothing, its text made
//              anew (a first frame; every frame's work before the layout was kept)
//   SavePng    the frame written as PNG, as a snapshot is
//
// Read across the rows of one benchmark: Idle should not grow with the objects, OneChange little,
// AllMove and Whole in proportion.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_builder.h"
#include "platform/sdl/snapshot.h"

namespace toydeck::platform {
namespace {

constexpr int kPerPanel = 100;  // the panel and 99 cards

RectLayout at(float x, float y, float w, float h) {
  return {{0, 0}, {0, 0}, {x, y}, {x + w, y + h}};
}

struct QuietScene {
  TypeRegistry types;
  std::unique_ptr<Runtime> runtime;
  Scene* scene = nullptr;
  SceneObject* card = nullptr;  // the one that changes

  explicit QuietScene(int objects) {
    register_engine_types(types);
    runtime = std::make_unique<Runtime>(types);
    SceneBuilder b(*runtime, "Quiet");
    const int panels = objects / kPerPanel, rows = (panels + 9) / 10;
    const float height = 1920.0f / float(rows);
    for (int p = 0; p < panels; ++p) {
      const std::string panel = "P" + std::to_string(p);
      SceneObject& o = b.object(panel);
      o.edit_ui().has_rect = true;
      o.edit_ui().rect = at(float(p % 10) * 108, float(p / 10) * height, 104, height - 4);
      o.edit_ui().has_fill = true;
      o.edit_ui().color = {26, 32, 50, 255};
      for (int c = 0; c < kPerPanel - 1; ++c) {
        SceneObject& k = b.object(panel + "/C" + std::to_string(c));
        UiData& ui = k.edit_ui();
        ui.has_rect = true;
        ui.rect = at(float(c % 9) * 11, float(c / 9) * 9, 10, 8);
        ui.has_fill = true;
        ui.color = {42, 51, 80, 255};
        ui.text = std::to_string(c);
        ui.font_size = 8;
        if (p == panels / 2 && c == 40) card = &k;
      }
    }
    scene = &b.install();
  }
};

QuietScene& quiet_scene(int objects) {
  static std::map<int, std::unique_ptr<QuietScene>> made;
  auto& s = made[objects];
  if (!s) s = std::make_unique<QuietScene>(objects);
  return *s;
}

std::unique_ptr<Snapshotter> snapshotter(benchmark::State& state) {
  std::string error;
  auto snap = Snapshotter::create({}, error);
  if (!snap) state.SkipWithError(error.c_str());
  return snap;
}

void BM_Idle(benchmark::State& state) {
  QuietScene& s = quiet_scene(int(state.range(0)));
  auto snap = snapshotter(state);
  if (!snap) return;
  snap->draw(s.scene, {});
  for (auto _ : state) benchmark::DoNotOptimize(snap->renderer().lay_out(s.scene, {}));
}

void BM_OneChange(benchmark::State& state) {
  QuietScene& s = quiet_scene(int(state.range(0)));
  auto snap = snapshotter(state);
  if (!snap) return;
  snap->draw(s.scene, {});
  std::uint8_t shade = 0;
  for (auto _ : state) {
    s.card->edit_ui().color.g = ++shade;
    if (snap->renderer().lay_out(s.scene, {})) snap->renderer().paint({}, nullptr, false);
  }
  state.counters["drawn"] = double(snap->renderer().objects_drawn());
}

void BM_AllMove(benchmark::State& state) {
  QuietScene& s = quiet_scene(int(state.range(0)));
  auto snap = snapshotter(state);
  if (!snap) return;
  snap->draw(s.scene, {});
  float x = 0;
  for (auto _ : state) {
    x = x == 0 ? 1 : 0;
    s.scene->root().set_local_position({x, 0, 0});
    snap->draw(s.scene, {});
  }
  state.counters["drawn"] = double(snap->renderer().objects_drawn());
}

void BM_SavePng(benchmark::State& state) {
  QuietScene& s = quiet_scene(int(state.range(0)));
  auto snap = snapshotter(state);
  if (!snap) return;
  snap->draw(s.scene, {});
  const std::string png = "/tmp/toydeck_change_cost_bench.png";
  std::string error;
  for (auto _ : state)
    if (!snap->save(png, error)) state.SkipWithError(error.c_str());
  std::remove(png.c_str());
}

void BM_Whole(benchmark::State& state) {
  QuietScene& s = quiet_scene(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto snap = snapshotter(state);  // keeps nothing: lays out and draws all
    if (!snap) return;
    state.ResumeTiming();
    snap->draw(s.scene, {});
    state.PauseTiming();
    snap.reset();
    state.ResumeTiming();
  }
}

void sizes(benchmark::internal::Benchmark* b) {
  b->ArgName("objects")->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_Idle)->Apply(sizes);
BENCHMARK(BM_OneChange)->Apply(sizes);
BENCHMARK(BM_AllMove)->Apply(sizes);
BENCHMARK(BM_Whole)->Apply(sizes);
BENCHMARK(BM_SavePng)->Apply(sizes);

}  // namespace
}  // namespace toydeck::platform
