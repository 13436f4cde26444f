// SPDX-License-Identifier: MIT
// The real belt scene: its first load from the files, and a steady frame with its binder open
// (the runtime's frame, then the frame drawn by the app's renderer into SDL's software
// renderer), drawn whole and as the window draws it (only what changed). Reports the
// allocations a steady frame makes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/content/content.h"
#include "bench/support/allocation_counter.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_file/registered_scenes.h"
#include "platform/sdl/snapshot.h"

namespace toydeck::app {
namespace {

// The belt names its clips, which the build makes: a build folder without them cannot load it.
constexpr const char* kBeltDidNotLoad = "the belt did not load (are its clips made?)";

// Whole: every object drawn each frame. AsTheWindow: laid out, compared with the frame on
// screen, and only the changed area drawn again (the lens glow, the deck's arrows).
void belt_frame(benchmark::State& state, bool as_the_window) {
  const Content content(ContentOptions{TOYDECK_SCENES, ""});
  if (!content.report_scene_list()) return state.SkipWithError("no scene list");
  Runtime runtime(content.types());
  scene_file::LoadOptions load = content.load_options();
  load.plan_cache = {};  // every frame measured, not the loading
  scene_file::register_scenes(runtime, content.scene_loader(load));
  runtime.load_scene("Belt");
  std::int64_t k = 0;
  runtime.frame(frame_time(k++, 60));
  if (!runtime.scene()) return state.SkipWithError(kBeltDidNotLoad);
  runtime.click(*runtime.scene()->find_named("Open_Deck_Button"));
  std::string error;
  platform::RendererOptions options;
  options.content_folder = content.paths().scenes;
  auto snap = platform::Snapshotter::create(options, error);
  if (!snap) return state.SkipWithError(error.c_str());
  for (int warm = 0; warm < 120; ++warm) {  // caches filled, animations under way
    runtime.frame(frame_time(k++, 60));
    snap->draw(runtime.scene(), {});
  }
  const auto before = bench::allocations();
  std::int64_t frames = 0;
  std::size_t drawn = 0;
  for (auto _ : state) {
    runtime.frame(frame_time(k++, 60));
    if (!as_the_window) {
      snap->draw(runtime.scene(), {});
    } else if (snap->renderer().lay_out(runtime.scene(), {})) {
      snap->renderer().paint({}, nullptr, /*whole=*/false);
    }
    drawn += snap->renderer().objects_drawn();
    ++frames;
  }
  const auto after = bench::allocations();
  state.counters["objects"] = static_cast<double>(runtime.scene()->object_count());
  state.counters["news/frame"] = double(after.news - before.news) / double(frames);
  state.counters["mallocs/frame"] = double(after.mallocs - before.mallocs) / double(frames);
  state.counters["drawn/frame"] = double(drawn) / double(frames);
}

void BM_BeltFrameWhole(benchmark::State& state) {
  belt_frame(state, false);
}
void BM_BeltFrameAsTheWindow(benchmark::State& state) {
  belt_frame(state, true);
}
BENCHMARK(BM_BeltFrameWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeltFrameAsTheWindow)->Unit(benchmark::kMillisecond);

// The first visit of the belt: its file read, parsed, compiled and built, bindings included;
// Cached: its plan read from a plan cache that an earlier run filled instead. The card tables
// are read once before, as the app reads them once when it starts, not at each scene's load.
void belt_first_load(benchmark::State& state, const std::filesystem::path& cache_folder) {
  const Content content(ContentOptions{TOYDECK_SCENES, ""});
  if (!content.report_scene_list()) return state.SkipWithError("no scene list");
  scene_file::LoadOptions options = content.load_options();
  options.plan_cache.folder = cache_folder;
  options.plan_cache.on_note = [&](const std::string& note) { state.SkipWithError(note.c_str()); };
  auto first_load = [&] {
    Runtime runtime(content.types());
    scene_file::register_scenes(runtime, content.scene_loader(options));
    runtime.load_scene("Belt");
    runtime.frame(0);
    return runtime.scene() ? runtime.scene()->object_count() : 0;
  };
  // The belt needs its clips (made by the build): without them it does not load.
  if (first_load() == 0) return state.SkipWithError(kBeltDidNotLoad);
  std::size_t objects = 0;
  std::int64_t loads = 0;
  const auto before = bench::allocations();
  for (auto _ : state) {
    objects = first_load();
    ++loads;
  }
  const auto after = bench::allocations();
  state.counters["objects"] = double(objects);
  state.counters["news/load"] = double(after.news - before.news) / double(loads);
}

void BM_BeltFirstLoad(benchmark::State& state) {
  belt_first_load(state, {});
}
// Both first loads print the median of 5 runs (with mean and spread) whatever the command line
// asks: a single run of a load that allocates this much varies by tens of percent.
BENCHMARK(BM_BeltFirstLoad)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BeltFirstLoadCached(benchmark::State& state) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("toydeck-plan-bench-" + std::to_string(::getpid()));
  belt_first_load(state, folder);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BeltFirstLoadCached)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace toydeck::app
