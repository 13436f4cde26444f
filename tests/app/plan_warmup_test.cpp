// SPDX-License-Identifier: MIT
// The warm-up compiles every scene not visited yet into the plan cache, on a thread or in turns
// on the frame loop; it stops inside a compile; and a scene entered while the warm-up compiles it
// is compiled once.
#include "app/window/plan_warmup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_file/plan_cache.h"
#include "engine/scene_file/registered_scenes.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::app {
namespace {

namespace fs = std::filesystem;
using Mode = WorkerOptions::Mode;

// Menu, Big (a template repeated over many rows, so that its compile takes a while) and After.
class PlanWarmupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "scenes");
    std::ofstream(folder_ / "scenes/scenes.yaml")
        << "scenes:\n  Menu: menu.yaml\n  Big: big.yaml\n  After: after.yaml\n";
    std::ofstream(folder_ / "scenes/menu.yaml") << "objects:\n  - name: Menu_Root\n";
    std::ofstream(folder_ / "scenes/after.yaml") << "objects:\n  - name: After_Root\n";
    std::ofstream(folder_ / "scenes/big.yaml")
        << "templates:\n  Row:\n    name: \"{code}_Row\"\n    children:\n"
           "      - name: Inner\n        active: false\n"
           "objects:\n  - name: Rows\n    children:\n      - repeat: rows\n        template: Row\n";
    scene_file::RosterTable rows{"rows", {"code"}, {}};
    for (int i = 0; i < 9000; ++i) rows.rows.push_back({"R" + std::to_string(i)});
    options_.rosters.emplace("rows", rows);
    options_.plan_cache.folder = folder_ / "plans";
    register_engine_types(types_);
    std::vector<scene_file::Problem> problems;
    list_ = scene_file::load_scene_list(folder_ / "scenes/scenes.yaml", problems);
    ASSERT_TRUE(problems.empty());
    loader_.emplace(types_, options_, list_);
    scenes_ = scene_file::register_scenes(runtime_, *loader_);
    enter("Menu");
  }
  void enter(const std::string& name) {
    runtime_.load_scene(name);
    runtime_.frame(frame_time(frame_++, 60));
    ASSERT_NE(runtime_.scene(), nullptr);
    ASSERT_EQ(runtime_.scene()->name(), name);
  }
  std::size_t plans_kept() const {
    if (!fs::exists(folder_ / "plans")) return 0;
    return std::distance(fs::directory_iterator(folder_ / "plans"), fs::directory_iterator());
  }

  const test_support::ScratchFolder scratch_;
  const fs::path& folder_ = scratch_.path();
  TypeRegistry types_;
  scene_file::LoadOptions options_;
  scene_file::SceneList list_;
  std::optional<scene_file::SceneLoader> loader_;
  Runtime runtime_{types_};
  std::shared_ptr<scene_file::RegisteredScenes> scenes_;
  std::int64_t frame_ = 0;
};

// Both ways where the build has threads; inline only where it has none.
std::vector<WorkerOptions::Mode> modes() {
  if (!TOYDECK_THREADS) return {WorkerOptions::Mode::Inline};
  return {WorkerOptions::Mode::Thread, WorkerOptions::Mode::Inline};
}

// The same warm-up on a thread and in turns on the frame loop.
class PlanWarmupModes : public PlanWarmupTest, public ::testing::WithParamInterface<Mode> {};
INSTANTIATE_TEST_SUITE_P(ThreadAndInline, PlanWarmupModes, ::testing::ValuesIn(modes()));

TEST_P(PlanWarmupModes, CompilesTheScenesNotVisitedIntoThePlanCache) {
  const std::size_t before = plans_kept();  // the menu's
  {
    PlanWarmupOptions how;
    how.mode = GetParam();
    std::vector<std::string> loaded;
    how.load = [&](const scene_file::SceneLoader& loader, const scene_file::SceneListEntry& entry) {
      loaded.push_back(entry.name);
      return loader.load(entry);
    };
    PlanWarmup warmup(*loader_, scenes_->compiles(), how);
    warmup.finish();
    EXPECT_EQ(loaded, (std::vector<std::string>{"Big", "After"})) << "not the menu visited";
  }
  EXPECT_EQ(plans_kept(), before + 2);
  // What a later first visit takes from the cache is what the file gives.
  std::vector<std::string> notes;
  scene_file::LoadOptions later = options_;
  later.plan_cache.on_note = [&](const std::string& n) { notes.push_back(n); };
  const scene_file::SceneLoader loader(types_, later, list_);
  const auto cached = loader.load(*list_.find("After"));
  const auto read = loader.reload(*list_.find("After"));
  ASSERT_TRUE(cached.plan && read.plan);
  EXPECT_TRUE(*cached.plan == *read.plan);
  EXPECT_TRUE(notes.empty());
}

// Waits, on the test's thread, until `flag` is set by the warm-up's.
void await(const std::atomic<bool>& flag) {
  while (!flag.load()) std::this_thread::yield();
}

// While the frame loop is busy no scene is begun; once it is idle the warm-up goes on.
TEST_F(PlanWarmupTest, GoesOnOnlyWhileTheFrameLoopIsIdle) {
  if (!TOYDECK_THREADS) GTEST_SKIP() << "a build without threads";
  std::atomic<bool> idle{false};
  std::atomic<int> asked{0};
  std::vector<std::string> loaded;
  PlanWarmupOptions how;
  how.mode = Mode::Thread;
  how.frame_loop_idle = [&] {
    ++asked;
    return idle.load();
  };
  how.load = [&](const scene_file::SceneLoader& loader, const scene_file::SceneListEntry& entry) {
    loaded.push_back(entry.name);
    return loader.load(entry);
  };
  PlanWarmup warmup(*loader_, scenes_->compiles(), how);
  while (asked < 2) std::this_thread::yield();  // it looked, waited, and looked again
  EXPECT_TRUE(loaded.empty());
  idle = true;
  warmup.finish();
  EXPECT_EQ(loaded, (std::vector<std::string>{"Big", "After"}));
}

TEST_F(PlanWarmupTest, StoppingEndsTheCompileInProgress) {
  if (!TOYDECK_THREADS) GTEST_SKIP() << "a build without threads";
  const std::size_t before = plans_kept();  // the menu's
  std::atomic<bool> started{false};
  std::atomic<bool> cancelled{false};
  std::vector<std::string> loaded;
  {
    PlanWarmupOptions how;
    how.mode = Mode::Thread;
    how.load = [&](const scene_file::SceneLoader& loader, const scene_file::SceneListEntry& entry) {
      loaded.push_back(entry.name);
      started = true;
      auto result = loader.load(entry);
      cancelled = result.cancelled;
      return result;
    };
    PlanWarmup warmup(*loader_, scenes_->compiles(), how);
    await(started);
  }  // stops here, a few objects into the big scene
  EXPECT_TRUE(cancelled) << "the big scene's compile ran to its end";
  EXPECT_EQ(loaded, std::vector<std::string>{"Big"}) << "no scene after it was begun";
  EXPECT_EQ(plans_kept(), before) << "nothing half-compiled is kept";
  EXPECT_FALSE(scenes_->compiles()->compiled("Big"));
}

// The warm-up runs at the lowest priority, so the frame thread must not wait for it: entering
// the scene it is compiling makes it give way (its compile stops at the next object), and the
// frame thread compiles the scene itself; the warm-up does not compile it again.
TEST_F(PlanWarmupTest, EnteringTheSceneBeingCompiledMakesTheWarmupGiveWay) {
  if (!TOYDECK_THREADS) GTEST_SKIP() << "a build without threads";
  const auto compiles = scenes_->compiles();
  ASSERT_EQ(compiles->compiles_run(), 1u) << "the menu";
  std::atomic<bool> started{false};
  PlanWarmupOptions how;
  how.mode = Mode::Thread;
  how.load = [&](const scene_file::SceneLoader& loader, const scene_file::SceneListEntry& entry) {
    if (entry.name == "Big") {
      started = true;
      // Holds the compile until the frame thread is waiting for it.
      while (compiles->waiting() == 0) std::this_thread::yield();
    }
    return loader.load(entry);
  };
  PlanWarmup warmup(*loader_, compiles, how);
  await(started);
  enter("Big");  // the warm-up's compile gives way; this one builds the scene
  EXPECT_NE(runtime_.scene()->find("Rows/R8999_Row/Inner"), nullptr);
  warmup.finish();
  EXPECT_EQ(compiles->compiles_run(), 4u) << "Menu, Big given up, Big and After";
  EXPECT_TRUE(compiles->compiled("After"));
}

}  // namespace
}  // namespace toydeck::app
