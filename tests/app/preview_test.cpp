// SPDX-License-Identifier: MIT
// `toydeck preview`: a listed scene, by name or by file, drawn into a PNG at a given time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/commands/preview.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::app {
namespace {

std::string png_magic(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(8, '\0');
  in.read(head.data(), 8);
  return in ? head.substr(1, 3) : std::string();
}

TEST(Preview, DrawsAListedSceneByNameOrFileAndRefusesOthers) {
  const test_support::ScratchFolder scratch;
  const std::filesystem::path& dir = scratch.path();
  struct Case {
    std::string scene;
    double at;
    int code;
  };
  const Case cases[] = {
      {"Gun", 0, 0},
      {std::string(TOYDECK_SOURCE_DIR) + "/scenes/menu.yaml", 3.5, 0},
      {"Menuu", 0, 1},
      {std::string(TOYDECK_SOURCE_DIR) + "/scenes/cards/belt.yaml", 0, 1},  // not a listed scene
  };
  const Content content(ContentOptions{});
  for (const Case& c : cases) {
    auto png = dir / "out.png";
    std::filesystem::remove(png);
    PreviewArgs args;
    args.scene = c.scene;
    args.output = png.string();
    args.at = c.at;
    EXPECT_EQ(run_preview(content, args), c.code) << c.scene;
    EXPECT_EQ(png_magic(png), c.code == 0 ? "PNG" : "") << c.scene;
  }
}

}  // namespace
}  // namespace toydeck::app
