// SPDX-License-Identifier: MIT
// The warm-up compiles every scene but the one on screen into the plan cache, and the plan a
// later first visit takes from there is the plan its file gives.
#include "app/window/plan_warmup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/engine_types.h"
#include "engine/scene_file/plan_cache.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::app {
namespace {

namespace fs = std::filesystem;

TEST(PlanWarmup, CompilesTheScenesNotOnScreenIntoThePlanCache) {
  const test_support::ScratchFolder scratch;
  const fs::path& folder = scratch.path();
  fs::create_directories(folder / "scenes");
  std::ofstream(folder / "scenes/scenes.yaml")
      << "scenes:\n  Menu: menu.yaml\n  A: a.yaml\n  B: b.yaml\n";
  for (const char* name : {"menu", "a", "b"})
    std::ofstream(folder / "scenes" / (std::string(name) + ".yaml"))
        << "objects:\n  - name: " << name << "_Root\n";
  TypeRegistry types;
  register_engine_types(types);
  std::vector<scene_file::Problem> problems;
  const auto list = scene_file::load_scene_list(folder / "scenes/scenes.yaml", problems);
  scene_file::LoadOptions options;
  options.plan_cache.folder = folder / "plans";
  {
    PlanWarmup warmup(scene_file::SceneLoader(types, options, list), "Menu");
    warmup.finish();
  }
  std::vector<fs::path> plans;
  for (const auto& file : fs::directory_iterator(folder / "plans")) plans.push_back(file.path());
  EXPECT_EQ(plans.size(), 2u) << "A and B, not the menu on screen";

  std::vector<std::string> notes;
  options.plan_cache.on_note = [&](const std::string& n) { notes.push_back(n); };
  const scene_file::SceneLoader loader(types, options, list);
  const auto cached = loader.load(*list.find("A"));
  const auto read = loader.reload(*list.find("A"));
  ASSERT_TRUE(cached.plan && read.plan);
  EXPECT_TRUE(*cached.plan == *read.plan);
  EXPECT_TRUE(notes.empty());
}

}  // namespace
}  // namespace toydeck::app
