// SPDX-License-Identifier: MIT
// The scene list: names to files inside the scenes folder, registered with the runtime, built
// from the cached plan on re-entry, refused whole when broken, and checked by check_scenes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/runtime.h"
#include "engine/scene_file/asset_paths.h"
#include "engine/scene_file/check.h"
#include "engine/scene_file/registered_scenes.h"
#include "engine/scene_file/scene_list.h"
#include "engine/trace.h"
#include "tests/scene_file/test_types.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::scene_file::testing {
namespace {

namespace fs = std::filesystem;

// A scenes folder of its own in the temporary directory, removed afterwards.
class SceneFolder : public ::testing::Test {
 protected:
  SceneFolder() { register_test_types(types); }

  // Creates missing parent folders, because ofstream does not, and replaces the content of an
  // existing file. The temporary stream closes at the end of the statement, so the text is on disk
  // before the next read.
  void write(const std::string& name, const std::string& text) {
    fs::create_directories((folder / name).parent_path());
    std::ofstream(folder / name) << text;
  }
  // Loads the list from the current scenes.yaml. Problems are dropped unless the caller passes
  // somewhere to put them, so a test that expects some must ask for them.
  SceneList list(std::vector<Problem>* problems_out = nullptr) {
    std::vector<Problem> problems;
    SceneList l = load_scene_list(folder / "scenes.yaml", problems);
    if (problems_out) *problems_out = problems;
    return l;
  }

  TypeRegistry types;
  const test_support::ScratchFolder scratch;
  const fs::path folder = scratch.path();
};

TEST_F(SceneFolder, ListRefusesPathsOutsideTheFolder) {
  // None of the named scene files is written, so this tests the paths alone. "sub/../../up.yaml"
  // starts inside the folder but reduces to "../up.yaml", while "sub/./x.yaml" reduces to
  // "sub/x.yaml" and is accepted. A refused entry is left out and the others keep their order.
  write("scenes.yaml",
        "scenes:\n  Menu: menu.yaml\n  Abs: /etc/hostname\n  Up: ../up.yaml\n"
        "  Sneaky: sub/../../up.yaml\n  Sub: sub/./x.yaml\n");
  std::vector<Problem> problems;
  SceneList l = list(&problems);
  ASSERT_EQ(l.scenes.size(), 2u);
  EXPECT_EQ(l.scenes[0].name, "Menu");
  EXPECT_EQ(l.scenes[1].file, "sub/x.yaml");
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].line, 3);
  EXPECT_NE(problems[0].message.find("absolute paths are refused"), std::string::npos);
  EXPECT_NE(problems[1].message.find("leaves its folder"), std::string::npos);
  EXPECT_NE(problems[2].message.find("leaves its folder"), std::string::npos);
}

TEST_F(SceneFolder, ReenteringASceneBuildsFromTheCachedPlan) {
  write("scenes.yaml", "scenes:\n  A: a.yaml\n  B: b.yaml\n");
  write("a.yaml", "objects:\n  - name: FromA\n");
  write("b.yaml", "objects:\n  - name: FromB\n");
  Runtime runtime(types);
  register_scenes(runtime, SceneLoader(types, test_options(), list()));
  runtime.load_scene("A");
  runtime.frame(frame_time(0, 60));
  runtime.load_scene("B");
  runtime.frame(frame_time(1, 60));
  fs::remove(folder / "a.yaml");  // entering A again reads nothing
  runtime.load_scene("A");
  runtime.frame(frame_time(2, 60));
  ASSERT_EQ(runtime.scene()->name(), "A");
  EXPECT_NE(runtime.scene()->find("FromA"), nullptr);
}

TEST_F(SceneFolder, ABrokenSceneIsRefusedWholeAndTheRuntimeKeepsItsScene) {
  write("scenes.yaml", "scenes:\n  Good: good.yaml\n  Broken: broken.yaml\n");
  write("good.yaml", "objects:\n  - name: Good\n");
  write("broken.yaml", "objects:\n  - name: Half\n  - name: Built\n    components: [Nope]\n");
  Runtime runtime(types);
  TraceRecorder trace;
  runtime.add_trace_sink(trace);
  register_scenes(runtime, SceneLoader(types, test_options(), list()));
  runtime.load_scene("Good");
  runtime.frame(frame_time(0, 60));
  runtime.load_scene("Broken");
  runtime.frame(frame_time(1, 60));
  EXPECT_EQ(runtime.scene()->name(), "Good");
  ASSERT_EQ(trace.of("error").size(), 1u);
  std::string detail = trace.of("error")[0]->data["detail"];
  EXPECT_NE(detail.find("broken.yaml:4:18: Built: no component type \"Nope\""), std::string::npos)
      << detail;
}

// Live reload: a changed file is read again and used from the next visit on; a broken change
// leaves the plan in use, so the scene can still be entered as it was.
TEST_F(SceneFolder, RereadReplacesThePlanOnlyWhenTheFileHasNoErrors) {
  write("scenes.yaml", "scenes:\n  A: a.yaml\n");
  write("a.yaml", "objects:\n  - name: Old\n");
  Runtime runtime(types);
  auto scenes = register_scenes(runtime, SceneLoader(types, test_options(), list()));
  EXPECT_EQ(scenes->file_of("A"), folder / "a.yaml");
  runtime.load_scene("A");
  runtime.frame(frame_time(0, 60));

  write("a.yaml", "objects:\n  - name: New\n");
  EXPECT_TRUE(scenes->reread("A").empty());
  runtime.load_scene("A");
  runtime.frame(frame_time(1, 60));
  EXPECT_NE(runtime.scene()->find("New"), nullptr);

  write("a.yaml", "objects:\n  - name: Broken\n    components: [Nope]\n");
  std::vector<Problem> problems = scenes->reread("A");
  ASSERT_EQ(count_errors(problems), 1u);
  EXPECT_EQ(problems[0].line, 3);
  runtime.load_scene("A");
  runtime.frame(frame_time(2, 60));
  EXPECT_NE(runtime.scene()->find("New"), nullptr);
  EXPECT_EQ(runtime.scene()->find("Broken"), nullptr);

  EXPECT_EQ(count_errors(scenes->reread("Elsewhere")), 1u);
}

TEST_F(SceneFolder, CheckPrintsEachProblemAndReturnsTheExitCode) {
  write("scenes.yaml", "scenes:\n  Fine: fine.yaml\n  Gappy: gappy.yaml\n");
  write("fine.yaml", "objects:\n  - name: Target\n");
  write("gappy.yaml", "objects:\n  - name: P\n    components: [Probe]\n");
  LoadOptions options = test_options();
  std::ostringstream out;
  auto check_scenes = [&](const std::vector<std::string>& names, const LoadOptions& checked) {
    std::vector<Problem> list_problems;
    SceneList listed = list(&list_problems);
    return scene_file::check_scenes(SceneLoader(types, checked, listed), list_problems, names, out);
  };
  EXPECT_EQ(check_scenes({"Fine"}, options), 0);
  EXPECT_EQ(out.str(), "1 scene checked: 0 errors, 0 warnings\n");

  out.str("");
  EXPECT_EQ(check_scenes({}, options), 0);  // warnings only
  std::string gappy = (folder / "gappy.yaml").string();
  EXPECT_NE(
      out.str().find(gappy + ":3:18: P: warning: Probe.Target: 1 name resolves to nothing: Target"),
      std::string::npos)
      << out.str();

  options.strict = true;
  out.str("");
  EXPECT_EQ(check_scenes({"Gappy"}, options), 1);
  EXPECT_NE(out.str().find(gappy + ":3:18: P: Probe.Target: 1 name resolves to nothing"),
            std::string::npos);

  out.str("");
  EXPECT_EQ(check_scenes({"Nope"}, options), 1);
  EXPECT_NE(out.str().find("no scene named \"Nope\" in the scene list"), std::string::npos);
}

// A file is inside the folder when no link below the folder leads out of it.
TEST_F(SceneFolder, AFileALinkLeadsOutOfTheFolderToIsRefused) {
  fs::path scenes = folder / "scenes";
  write("scenes/pictures/plain.png", "x");
  write("outside/secret.png", "x");
  fs::create_symlink(folder / "outside" / "secret.png", scenes / "pictures" / "out.png");
  fs::create_directory_symlink(folder / "outside", scenes / "linked");
  fs::create_symlink(scenes / "pictures" / "plain.png", scenes / "pictures" / "in.png");
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"pictures/plain.png", ""},
      {"pictures/in.png", ""},
      {"pictures/out.png", "lies outside"},
      {"linked/secret.png", "lies outside"},
      {"pictures/../../outside/secret.png", "lies outside"},
      {"pictures/none.png", "no such file"},
      {"pictures/folder.png", "not a regular file (a folder)"},
      {"pictures/pipe.png", "not a regular file (a pipe)"},
  };
  fs::create_directory(scenes / "pictures" / "folder.png");
  ASSERT_EQ(::mkfifo((scenes / "pictures" / "pipe.png").c_str(), 0600), 0);
  // Looked at one by one, then as a load looks: its folders kept, and read whole once asked
  // about often (the later passes answer from the folder's listing).
  FolderLooks looks;
  for (FolderLooks* kept : {static_cast<FolderLooks*>(nullptr), &looks, &looks, &looks}) {
    for (const auto& [relative, said] : cases) {
      std::string why = missing_file(scenes, relative, kept);
      if (*said == '\0')
        EXPECT_EQ(why, "") << relative;
      else
        EXPECT_NE(why.find(said), std::string::npos) << relative << ": " << why;
    }
  }
  EXPECT_TRUE(looks.folders[(scenes / "pictures").string()].read);
}

// A clip named .wav is there when its folder holds it as .ogg (an installed copy's made clips),
// under the same rule for links; a picture has no other name.
TEST_F(SceneFolder, AClipIsThereInItsCompressedFormToo) {
  fs::path clips = folder / "clips";
  write("clips/belt/a.wav", "x");
  write("clips/belt/b.ogg", "x");
  write("outside/c.ogg", "x");
  fs::create_symlink(folder / "outside" / "c.ogg", clips / "belt" / "c.ogg");
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"belt/a.wav", ""},
      {"belt/b.wav", ""},
      {"belt/b.ogg", ""},
      {"belt/c.wav", "lies outside"},
      {"belt/d.wav", "no such file"},
      {"belt/b.flac", "no such file"},
  };
  for (const auto& [relative, said] : cases) {
    std::string why = missing_clip({clips}, relative);
    if (*said == '\0')
      EXPECT_EQ(why, "") << relative;
    else
      EXPECT_NE(why.find(said), std::string::npos) << relative << ": " << why;
  }
  EXPECT_NE(missing_file(clips, "belt/b.wav"), "");
}

}  // namespace
}  // namespace toydeck::scene_file::testing
