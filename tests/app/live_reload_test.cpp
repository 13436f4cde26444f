// SPDX-License-Identifier: MIT
// The `reload` script command: the running scene read again from its file and entered anew; a
// broken file leaves the scene running and says why, at the file's line. Changed files seen on
// disk: the running scene's file, pictures and clips reload it when it uses them.
#include "app/window/live_reload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/headless/script_runner.h"
#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/trace.h"
#include "platform/ads/scripted_ad_client.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::app {
namespace {

namespace fs = std::filesystem;

TEST(LiveReload, ReloadCommandEntersTheNewContentOrKeepsTheSceneWithTheErrors) {
  const test_support::ScratchFolder scratch;
  const fs::path& folder = scratch.path();
  auto write = [&](const char* text) { std::ofstream(folder / "a.yaml") << text; };
  std::ofstream(folder / "scenes.yaml") << "scenes:\n  A: a.yaml\n";
  write("objects:\n  - name: Old\n");

  TypeRegistry types;
  register_engine_types(types);
  std::vector<scene_file::Problem> problems;
  auto list = scene_file::load_scene_list(folder / "scenes.yaml", problems);
  Runtime runtime(types);
  TraceRecorder trace;
  runtime.add_trace_sink(trace);
  auto scenes = scene_file::register_scenes(runtime, scene_file::SceneLoader(types, {}, list));
  FixedReachability network;
  platform::ScriptedAdClient ads(&network);
  ScriptRunner runner(ScriptWorld{runtime,
                                  network,
                                  ads,
                                  60,
                                  {},
                                  {},
                                  [&] { return reload_current_scene(runtime, *scenes).reloading; },
                                  {},
                                  nullptr});
  ASSERT_TRUE(runner.start("A"));

  write("objects:\n  - name: New\n");
  runner.run(parse_script("wait 1\nreload\n"));
  ASSERT_EQ(trace.of("scene").size(), 2u);
  EXPECT_EQ(trace.of("scene")[1]->frame, 61);  // the frame after the wait, as a `scene` command
  EXPECT_NE(runtime.scene()->find("New"), nullptr);

  write("objects:\n  - name: Half\n    ui: {fill: chartreuse-ish}\n");
  runner.run(parse_script("reload\n"));
  EXPECT_EQ(trace.of("scene").size(), 2u);
  ASSERT_EQ(trace.of("error").size(), 1u);
  EXPECT_EQ(trace.of("error")[0]->data["kind"], "reload");
  std::string detail = trace.of("error")[0]->data["detail"];
  EXPECT_NE(detail.find("a.yaml:3:"), std::string::npos) << detail;
  EXPECT_NE(runtime.scene()->find("New"), nullptr);
}

// Which changed files reload the running scene "A" (a picture and a clip of its own, in the
// scenes folder, the scenes' own clips and a pack), and what the caches are told to let go of.
TEST(LiveReload, ChangedPicturesAndClipsReloadTheSceneThatUsesThem) {
  const test_support::ScratchFolder scratch;
  const fs::path& folder = scratch.path();
  const fs::path made = folder / "made", pack = folder / "pack", scenes = folder / "scenes";
  fs::create_directories(scenes);
  std::ofstream(scenes / "scenes.yaml") << "scenes:\n  A: a.yaml\n  B: b.yaml\n";
  std::ofstream(scenes / "a.yaml")
      << "objects:\n  - {name: Face, ui: {image: pics/face.png}}\n"
         "  - {name: Hum, components: [{type: SoundSource, clip: belt/T01.01_Sound.wav}]}\n";
  std::ofstream(scenes / "b.yaml") << "objects:\n  - {name: Other, ui: {image: pics/other.png}}\n";

  TypeRegistry types;
  register_engine_types(types);
  std::vector<scene_file::Problem> problems;
  auto list = scene_file::load_scene_list(scenes / "scenes.yaml", problems);
  Runtime runtime(types);
  scene_file::LoadOptions options;
  options.check_files = false;
  auto registered =
      scene_file::register_scenes(runtime, scene_file::SceneLoader(types, options, list));
  runtime.load_scene("A");
  runtime.frame(0);
  ASSERT_NE(runtime.scene()->find("Face"), nullptr);
  const ContentFolders content{scenes, {scenes / "clips", made}, {pack}};

  struct Case {
    fs::path file;
    bool reloads;
    std::vector<std::string> pictures, clips;
  };
  const Case cases[] = {
      {scenes / "pics/face.png", true, {"pics/face.png"}, {}},
      {scenes / "pics/other.png", false, {"pics/other.png"}, {}},
      {pack / "belt/T01.01_Sound.ogg", true, {}, {"belt/T01.01_Sound.ogg"}},
      {scenes / "clips/belt/T01.01_Sound.wav",
       true,
       {"clips/belt/T01.01_Sound.wav"},
       {"belt/T01.01_Sound.wav"}},
      {made / "belt/T01.02_Sound.wav", false, {}, {"belt/T01.02_Sound.wav"}},
      {scenes / "b.yaml", false, {}, {}},
      {folder / "elsewhere.png", false, {}, {}},
  };
  for (const Case& c : cases) {
    const FollowedChanges followed = follow_changed_files(runtime, *registered, content, {c.file});
    EXPECT_EQ(followed.reload.has_value(), c.reloads) << c.file;
    EXPECT_EQ(followed.assets.pictures, c.pictures) << c.file;
    EXPECT_EQ(followed.assets.clips, c.clips) << c.file;
    runtime.frame(0);
  }
}

}  // namespace
}  // namespace toydeck::app
