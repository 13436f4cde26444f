// A steady frame of the real belt scene with its binder open: the runtime's frame, then the
// frame drawn offscreen by the app's renderer. Reports the allocations a steady frame makes.
#include <benchmark/benchmark.h>

#include "app/content.h"
#include "bench/support/allocation_counter.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "platform/video/snapshot.h"

namespace toydeck::app {
namespace {

void BM_BeltFrame(benchmark::State& state) {
  ContentPaths paths = content_paths(TOYDECK_SCENES);
  TypeRegistry types;
  register_all_types(types);
  auto list = read_scene_list(paths);
  if (!list) return state.SkipWithError("no scene list");
  Runtime runtime(types);
  scene_file::register_scenes(runtime, *list, load_options(paths, false));
  runtime.load_scene("Belt");
  std::int64_t k = 0;
  runtime.frame(frame_time(k++, 60));
  runtime.click(*runtime.scene()->find_named("Open_Deck_Button"));
  std::string error;
  platform::RendererOptions options;
  options.content_folder = paths.scenes;
  auto snap = platform::Snapshotter::create(options, error);
  if (!snap) return state.SkipWithError(error.c_str());
  for (int warm = 0; warm < 120; ++warm) {  // caches filled, animations under way
    runtime.frame(frame_time(k++, 60));
    snap->draw(runtime.scene(), {});
  }
  const auto before = bench::allocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    runtime.frame(frame_time(k++, 60));
    snap->draw(runtime.scene(), {});
    ++frames;
  }
  const auto after = bench::allocations();
  state.counters["objects"] = static_cast<double>(runtime.scene()->object_count());
  state.counters["news/frame"] = double(after.news - before.news) / double(frames);
  state.counters["mallocs/frame"] = double(after.mallocs - before.mallocs) / double(frames);
}
BENCHMARK(BM_BeltFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace toydeck::app
