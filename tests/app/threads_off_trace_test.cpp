// SPDX-License-Identifier: MIT
// What the app does is the same whether its background work runs on threads or in turns on the
// frame loop: a visit of the app's scenes while the warm-up compiles them gives the same trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/content/content.h"
#include "app/window/plan_warmup.h"
#include "engine/runtime.h"
#include "engine/scene_file/registered_scenes.h"
#include "engine/trace.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::app {
namespace {

namespace fs = std::filesystem;
using Mode = WorkerOptions::Mode;

// Menu, then each scene in turn a few frames apart, the first while the warm-up has just begun.
std::string visit_trace(Mode mode, const fs::path& plans) {
  fs::remove_all(plans);
  const Content content(ContentOptions{std::string(TOYDECK_SOURCE_DIR) + "/scenes", {}});
  scene_file::LoadOptions options = content.load_options();
  options.check_files = false;  // the made clips are not needed for what is traced here
  options.plan_cache.folder = plans;
  const scene_file::SceneLoader loader = content.scene_loader(options);
  Runtime runtime(content.types());
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  JsonLinesTrace trace(out);
  runtime.add_trace_sink(trace);
  auto scenes = scene_file::register_scenes(runtime, loader);
  std::optional<PlanWarmup> warmup;
  PlanWarmupOptions how;
  how.mode = mode;
  const std::pair<int, const char*> visits[] = {{0, "Menu"}, {2, "Belt"},          {40, "Menu"},
                                                {45, "Gun"}, {80, "Combinations"}, {100, "Menu"}};
  std::size_t next_visit = 0;
  for (int k = 0; k < 120; ++k) {
    if (next_visit < std::size(visits) && visits[next_visit].first == k)
      runtime.load_scene(visits[next_visit++].second);
    runtime.frame(frame_time(k, 60));
    if (k == 0) warmup.emplace(loader, scenes->compiles(), how);
    run_inline_workers();  // the frame loop's turn; nothing to do on threads
  }
  warmup.reset();
  std::fclose(out);
  std::string result(text, size);
  std::free(text);
  return result;
}

TEST(ThreadsOff, TheTraceIsTheSameOnThreadsAndOnTheFrameLoop) {
  if (!TOYDECK_THREADS) GTEST_SKIP() << "a build without threads";
  const test_support::ScratchFolder scratch;
  const std::string threaded = visit_trace(Mode::Thread, scratch / "plans");
  const std::string inline_turns = visit_trace(Mode::Inline, scratch / "plans");
  EXPECT_GT(threaded.size(), 1000u) << threaded;
  EXPECT_EQ(threaded, inline_turns);
}

}  // namespace
}  // namespace toydeck::app
