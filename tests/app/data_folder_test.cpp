// SPDX-License-Identifier: MIT
// Where the program finds its data: its build's when it runs from the build tree, the installed
// tree beside it, then the system's data folders; never a build tree it has left.
#include "app/content/data_folder.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace toydeck::app {
namespace {

namespace fs = std::filesystem;

// A folder tree with an installed copy (inst/usr), a build tree (build/app) with its source
// scenes (src/scenes), and two system data folders, one of them holding toydeck's data.
class DataFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* scene_list : {"inst/usr/share/toydeck/scenes.yaml", "src/scenes/scenes.yaml",
                                   "sys2/toydeck/scenes.yaml"}) {
      fs::create_directories((root_ / scene_list).parent_path());
      std::ofstream(root_ / scene_list) << "scenes: {}\n";
    }
    fs::create_directories(root_ / "build/app");
    fs::create_directories(root_ / "sys1/toydeck");  // a folder without a scene list
  }

  DataSearch search(const char* executable) const {
    return {root_ / executable,
            root_ / "build",
            {root_ / "src/scenes", root_ / "build/clips", std::nullopt},
            {root_ / "sys1", root_ / "sys2"}};
  }

  const test_support::ScratchFolder scratch_;
  const fs::path root_ = scratch_.path();
};

TEST_F(DataFolderTest, EachPlaceInItsTurn) {
  struct Case {
    const char* executable;
    const char* scenes;  // expected, under root_; nullptr: none found
    const char* clips;
  };
  const Case cases[] = {
      {"build/app/toydeck", "src/scenes", "build/clips"},  // the build's own data
      {"inst/usr/bin/toydeck", "inst/usr/share/toydeck", "inst/usr/share/toydeck/clips"},
      {"build-renamed/app/toydeck", "sys2/toydeck", "sys2/toydeck/clips"},  // not in the build
      {"build/../inst/usr/bin/toydeck", "inst/usr/share/toydeck", "inst/usr/share/toydeck/clips"},
  };
  for (const Case& c : cases) {
    std::vector<fs::path> searched;
    auto found = find_data_folder(search(c.executable), searched);
    ASSERT_TRUE(found) << c.executable;
    EXPECT_EQ(found->scenes.lexically_normal(), root_ / c.scenes) << c.executable;
    EXPECT_EQ(found->clips.lexically_normal(), root_ / c.clips) << c.executable;
  }
}

TEST_F(DataFolderTest, ABuildTreeWithoutItsSourcesFallsThrough) {
  fs::remove_all(root_ / "src");
  std::vector<fs::path> searched;
  auto found = find_data_folder(search("build/app/toydeck"), searched);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->scenes, root_ / "sys2/toydeck");
}

TEST_F(DataFolderTest, NothingFoundSaysWhereItLooked) {
  DataSearch s = search("elsewhere/bin/toydeck");
  s.system_data_dirs = {root_ / "sys1"};
  std::vector<fs::path> searched;
  EXPECT_FALSE(find_data_folder(s, searched));
  EXPECT_EQ(searched,
            (std::vector<fs::path>{root_ / "elsewhere/share/toydeck", root_ / "sys1/toydeck"}));
}

// The build tree is found from the file at its top, by programs anywhere in it but not deeper
// than the tests' own folders, and not from a file that lacks one of its lines.
TEST_F(DataFolderTest, ABuildTreeIsKnownByTheFileAtItsTop) {
  const fs::path build = root_ / "build";
  const auto write_tree_file = [&](const std::string& text) {
    std::ofstream(build / kBuildTreeFile) << text;
  };
  write_tree_file("scenes=" + (root_ / "src/scenes").string() +
                  "\nclips=" + (build / "clips").string() + "\nclips_made=0\n");
  struct Case {
    const char* executable;
    bool found;
  };
  const Case cases[] = {
      {"build/app/toydeck", true},
      {"build/tests/app/app_tests", true},
      {"build/a/b/c/deep_program", false},
      {"inst/usr/bin/toydeck", false},
  };
  for (const Case& c : cases) {
    const std::optional<BuildTree> tree = build_tree_of(root_ / c.executable);
    ASSERT_EQ(tree.has_value(), c.found) << c.executable;
    if (!tree) continue;
    EXPECT_EQ(tree->dir, build);
    EXPECT_EQ(tree->data.scenes, root_ / "src/scenes");
    EXPECT_EQ(tree->data.clips, build / "clips");
    EXPECT_EQ(tree->data.clips_made, false);
  }
  for (const char* broken : {"scenes=/s\nclips=/c\n", "scenes=/s\nclips=/c\nclips_made=yes\n",
                             "clips=/c\nclips_made=1\n", ""}) {
    write_tree_file(broken);
    EXPECT_FALSE(build_tree_of(build / "app/toydeck")) << broken;
  }
}

}  // namespace
}  // namespace toydeck::app
