// SPDX-License-Identifier: MIT
// A 2,000-object scene (panels of cards, labels, buttons and a slider each, over a background)
// laid out, and drawn offscreen at 540x960 frame after frame.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_builder.h"
#include "engine/slider.h"
#include "platform/ads/ad_layout.h"
#include "platform/sdl/snapshot.h"
#include "ui/layout.h"

namespace toydeck::platform {
namespace {

// Times layout alone and whole drawn frames on one shared scene, and counts the allocations per
// frame. bench_scene() builds the scene on first use, together with the two picture files it
// shows, and later calls return the same objects. Each benchmark does its work once untimed so
// that buffers and caches are filled, then reads the allocation counter, runs its loop and hands
// the earlier reading to report_allocations().
constexpr int kPanels = 40;
constexpr int kPerPanel = 49;  // and the panel itself: 2,000 objects in all

// Anchors are fractions of the parent, and the offsets pull each side in by 4, leaving 8 between
// neighbours. Cell 7 of a 5 by 8 grid is column 2, row 1: anchors (0.4, 0.125) to (0.6, 0.25).
RectLayout grid_cell(int i, int columns, int rows) {
  const float w = 1.0f / float(columns), h = 1.0f / float(rows);
  const float x = float(i % columns) * w, y = float(i / columns) * h;
  return {{x, y}, {x + w, y + h}, {4, 4}, {-4, -4}};
}

struct BenchScene {
  // Declared before runtime, so it outlives the Runtime constructed from it.
  TypeRegistry types;
  std::unique_ptr<Runtime> runtime;
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "toydeck_video_bench";

  BenchScene() {
    register_engine_types(types);
    runtime = std::make_unique<Runtime>(types);
    std::filesystem::create_directories(folder);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 90, 200, 255));
    IMG_SavePNG(s, (folder / "card.png").c_str());
    SDL_FreeSurface(s);
    // The same blue as the PNG (#285ac8 is 40, 90, 200) and the same size, so the pictures differ
    // only in format and rounded corners.
    std::FILE* svg = std::fopen((folder / "card.svg").c_str(), "w");
    std::fputs(
        "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
        "<rect width='32' height='32' rx='6' fill='#285ac8'/></svg>",
        svg);
    std::fclose(svg);

    SceneBuilder b(*runtime, "Bench");
    for (int p = 0; p < kPanels; ++p) {
      const std::string panel = "Panel" + std::to_string(p);
      SceneObject& o = b.object(panel);
      o.edit_ui().has_rect = true;
      // 5 by 8 cells hold exactly the 40 panels, as 7 by 7 hold the 49 cards below; a changed
      // count needs a changed grid.
      o.edit_ui().rect = grid_cell(p, 5, 8);
      o.edit_ui().has_fill = true;
      o.edit_ui().color = {240, 236, 226, 255};
      o.edit_ui().corner_radius = 16;
      for (int k = 0; k < kPerPanel; ++k) {
        SceneObject& c = b.object(panel + "/C" + std::to_string(k));
        c.edit_ui().has_rect = true;
        c.edit_ui().rect = grid_cell(k, 7, 7);
        c.edit_ui().has_fill = true;
        // At k = 48 red reaches 204 and blue falls to 104, so both fit a byte; from k = 66 red
        // would wrap.
        c.edit_ui().color = {std::uint8_t(60 + k * 3), 110, std::uint8_t(200 - k * 2), 255};
        c.edit_ui().corner_radius = k % 2 ? 6 : 0;
        if (k % 7 == 0) c.edit_ui().text = "Card " + std::to_string(k);
        if (k % 16 == 0) c.edit_ui().is_button = true;
        if (k == 24) pictures.push_back(&c);
        if (k == 48) {
          Slider& slider = b.add<Slider>(panel + "/C" + std::to_string(k));
          slider.set_value(0.5f);
        }
      }
    }
    b.install();
  }
  Scene& scene() { return *runtime->scene(); }
  void show_pictures(const char* path) {
    for (SceneObject* o : pictures) o->edit_ui().image = path;
  }

  std::vector<SceneObject*> pictures;  // one a panel
};

BenchScene& bench_scene() {
  static BenchScene s;
  return s;
}

void report_allocations(benchmark::State& state, bench::AllocationCount before) {
  // Read before the counters are set, since adding entries to them may allocate too.
  const bench::AllocationCount after = bench::allocations();
  const double frames = double(state.iterations());
  state.counters["news/frame"] = double(after.news - before.news) / frames;
  state.counters["mallocs/frame"] = double(after.mallocs - before.mallocs) / frames;
}

void BM_LayOut2000Objects(benchmark::State& state) {
  BenchScene& s = bench_scene();
  Layout layout;
  lay_out(s.scene().root(), layout);  // the vector's first growth
  const auto before = bench::allocations();
  for (auto _ : state) {
    lay_out(s.scene().root(), layout);
    benchmark::DoNotOptimize(layout.data());
  }
  report_allocations(state, before);
  state.counters["objects"] = double(layout.size());
}
BENCHMARK(BM_LayOut2000Objects)->Unit(benchmark::kMicrosecond);

// Pictures as SVG (drawn at the size they are shown) or as PNG (scaled when drawn: SDL's
// software renderer allocates for each such copy).
void BM_Draw2000ObjectsOffscreen(benchmark::State& state) {
  BenchScene& s = bench_scene();
  // Set on every run, because the shared scene keeps the path from the run before.
  s.show_pictures(state.range(0) == 0 ? "card.svg" : "card.png");
  RendererOptions options;
  options.content_folder = s.folder;
  std::string error;
  auto snap = Snapshotter::create(options, error);
  if (!snap) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<AdView> adverts{{AdKind::Banner,
                                     0,
                                     banner_rect(AdSize{}, AdPosition::BottomRight),
                                     std::nullopt,
                                     {"", "Play the card belt", ""}}};
  snap->draw(&s.scene(), adverts);  // fills the caches
  // Taken after the first draw, so the counter below shows only texts rendered inside the loop, as
  // a total and not per frame.
  const std::size_t texts = snap->renderer().text_renders();
  const auto before = bench::allocations();
  for (auto _ : state) snap->draw(&s.scene(), adverts);
  report_allocations(state, before);
  state.counters["texts rendered"] = double(snap->renderer().text_renders() - texts);
}
BENCHMARK(BM_Draw2000ObjectsOffscreen)
    ->ArgName("png")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace toydeck::platform
