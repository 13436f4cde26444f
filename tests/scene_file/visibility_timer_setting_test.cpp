// SPDX-License-Identifier: MIT
// VisibilityTimer's `seconds` as a scene file sets it, within its range.
#include <gtest/gtest.h>

#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_file/5_build.h"
#include "engine/scene_file/loader.h"
#include "engine/visibility_timer.h"

namespace toydeck {
namespace {

// Loads two one-object scenes from text. The first sets a fraction of a second and is built into a
// scene to show that the value reaches the component; the second sets a negative one and must
// yield no plan, only a problem that states the allowed range.
TEST(VisibilityTimerSetting, TheSceneFileSetsTheSecondsWithinTheirRange) {
  TypeRegistry types;
  register_engine_types(types);
  scene_file::LoadOptions options;
  const scene_file::SceneLoader loader(types, options);
  auto loaded = loader.load_text(
      "objects: [{name: Toast, components: [{type: VisibilityTimer, seconds: 0.35}]}]", "t.yaml");
  ASSERT_TRUE(loaded.plan);
  Runtime runtime(types);
  Scene scene(runtime, "T");
  scene_file::build_scene(*loaded.plan, scene);
  // Compared exactly, so narrowing the value to float on the way would fail here.
  EXPECT_EQ(scene.find("Toast")->component<VisibilityTimer>()->seconds, 0.35);

  auto negative = loader.load_text(
      "objects: [{name: Toast, components: [{type: VisibilityTimer, seconds: -1}]}]", "t.yaml");
  ASSERT_FALSE(negative.plan);
  // Column 71 is where the -1 itself starts, not its key.
  EXPECT_EQ(
      to_string(negative.problems.at(0)),
      "t.yaml:1:71: Toast: VisibilityTimer.seconds: -1 is out of range; it is from 0 to 86400");
}

}  // namespace
}  // namespace toydeck
