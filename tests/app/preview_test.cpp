// SPDX-License-Identifier: MIT
// `toydeck preview`: a listed scene, by name or by file, drawn into a PNG at a given time.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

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

// The red channel at the middle of a PNG.
int red_in_the_middle(const std::filesystem::path& file) {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(IMG_Load(file.c_str()), SDL_FreeSurface);
  if (!s) return -1;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
      SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  const auto* row = static_cast<const Uint8*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch;
  return row[(rgba->w / 2) * 4];
}

// A lamp faded in by its animation is drawn as the animation has it at the time asked, its
// start included: the scene is never shown as authored underneath its animation.
TEST(Preview, DrawsAnAnimatedLampAtItsAnimatedAlphaFromTheStart) {
  const test_support::ScratchFolder scratch;
  const std::filesystem::path& dir = scratch.path();
  std::ofstream(dir / "scenes.yaml") << "scenes:\n  Lamp: lamp.yaml\n";
  auto write_lamp = [&](const char* keys) {
    std::ofstream(dir / "lamp.yaml")
        << "objects:\n  - name: Lamp\n    ui: {fill: \"#ff0000\"}\n    components:\n"
           "      - {type: AnimationPlayer, length: 2, tracks: [{property: alpha, keys: "
        << keys << "}]}\n";
  };
  auto red_at = [&](double at) {
    const Content content(ContentOptions{dir.string(), ""});
    PreviewArgs args;
    args.scene = "Lamp";
    args.output = (dir / "lamp.png").string();
    args.at = at;
    EXPECT_EQ(run_preview(content, args), 0);
    return red_in_the_middle(dir / "lamp.png");
  };
  write_lamp("[[0, 0]]");
  const int background = red_at(0);
  ASSERT_GE(background, 0);
  struct Case {
    const char* keys;
    double at;
    double alpha;
  };
  const Case cases[] = {
      {"[[0, 0.2], [2, 1]]", 0, 0.2},
      {"[[0, 0.2], [2, 1]]", 1, 0.6},
      {"[[0, 1], [2, 0]]", 0, 1.0},
      {"[[0.5, 0.4], [2, 1]]", 0, 0.4},  // held before its first key
  };
  for (const Case& c : cases) {
    write_lamp(c.keys);
    const double want = background + c.alpha * (255 - background);
    EXPECT_NEAR(red_at(c.at), want, 3.0) << c.keys << " at " << c.at;
  }
}

}  // namespace
}  // namespace toydeck::app
