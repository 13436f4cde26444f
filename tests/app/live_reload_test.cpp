// The `reload` script command: the running scene read again from its file and entered anew; a
// broken file leaves the scene running and says why, at the file's line.
#include "app/live_reload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/script_runner.h"
#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/trace.h"
#include "platform/ads/scripted_ad_client.h"

namespace toydeck::app {
namespace {

namespace fs = std::filesystem;

TEST(LiveReload, ReloadCommandEntersTheNewContentOrKeepsTheSceneWithTheErrors) {
  fs::path folder = fs::temp_directory_path() / "toydeck_live_reload";
  fs::remove_all(folder);
  fs::create_directories(folder);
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
  auto scenes = scene_file::register_scenes(runtime, list, {});
  FixedReachability network;
  platform::ScriptedAdClient ads(&network);
  ScriptRunner runner(ScriptWorld{runtime, network, ads, 60, {}, {},
                                  [&] { return reload_current_scene(runtime, *scenes).reloading; },
                                  {}, nullptr});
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
  fs::remove_all(folder);
}

}  // namespace
}  // namespace toydeck::app
