// SPDX-License-Identifier: MIT
// What `toydeck check` says about adverts: controls under the banner's corner, and house adverts
// that promote a scene the app does not have.
#include "app/check/advert_checks.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/scene_builder.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::app {
namespace {

// One row of the table: a button's place, whether it acts and is shown, and whether the check must
// warn about it. The third row starts at x 900, y 1880, inside the corner, so it is warned
// although its panel is off.
struct CornerCase {
  const char* name;
  float x, y, width, height;  // the button's rect in the 1080x1920 layout
  bool has_action;
  bool shown;
  bool warned;
};

// The banner's corner is x 760-1080, y 1870-1920.
const CornerCase corner_cases[] = {
    {"AButtonInTheCornerIsWarned", 800, 1800, 200, 100, true, true, true},
    {"AWideButtonReachingIntoTheCornerIsWarned", 60, 1742, 960, 158, true, true, true},
    {"AHiddenButtonCountsAsShown", 900, 1880, 100, 30, true, false, true},
    {"AButtonEndingAtTheCornersTopIsFine", 800, 1750, 200, 120, true, true, false},
    {"AButtonLeftOfTheCornerIsFine", 100, 1850, 660, 70, true, true, false},
    {"AButtonWithoutActionsTakesOnlyStrayTaps", 0, 0, 1080, 1920, false, true, false},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failing row would be shown as raw bytes.
void PrintTo(const CornerCase& c, std::ostream* os) {
  *os << c.name;
}

class BannerCorner : public ::testing::TestWithParam<CornerCase> {};

TEST_P(BannerCorner, WarnsForButtonsUnderTheBanner) {
  const CornerCase& c = GetParam();
  TypeRegistry types;
  register_engine_types(types);
  Runtime runtime(types);
  SceneBuilder b(runtime, "Corner");
  // The row's flag goes to the parent, so the button itself keeps its own state while the panel
  // hides it.
  b.object("Corner/Panel", c.shown);  // the button is shown with its panel
  SceneObject& button = b.object("Corner/Panel/Button");
  button.edit_ui().has_rect = true;
  // The last two pairs are opposite corners, not a position and a size. The fourth row ends at
  // 1750 + 120 = 1870, exactly where the banner starts, and the fifth at 100 + 660 = 760, so
  // touching an edge is no overlap.
  button.edit_ui().rect = {{0, 0}, {0, 0}, {c.x, c.y}, {c.x + c.width, c.y + c.height}};
  button.edit_ui().is_button = true;
  // A button with an empty click list must stay unreported even when it covers the whole layout,
  // as the last row does.
  if (c.has_action)
    button.edit_ui().on_click.push_back(
        {Action::Kind::SetActive, &button, nullptr, nullptr, "", false});
  const scene_file::ScenePlan plan{"corner.yaml", nullptr, {}, {}};
  const scene_file::SceneList list;
  const scene_file::SceneListEntry entry;
  const scene_file::LoadOptions options;
  const scene_file::CheckContext context{list, entry, plan, options};
  auto problems = banner_corner_problems(b.scene(), context);
  // Has to be an assertion that ends the test, since the lines below read the first problem and an
  // empty list has none.
  ASSERT_EQ(problems.size(), c.warned ? 1u : 0u);
  if (c.warned) {
    EXPECT_EQ(problems[0].severity, scene_file::Severity::Warning);
    EXPECT_EQ(problems[0].path, "Corner/Panel/Button");
    EXPECT_NE(problems[0].message.find("banner"), std::string::npos) << problems[0].message;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BannerCorner, ::testing::ValuesIn(corner_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HouseAdverts, ACreativeForASceneNotInTheListIsAnError) {
  namespace fs = std::filesystem;
  const test_support::ScratchFolder scratch;
  const fs::path& dir = scratch.path();
  std::ofstream(dir / "a.svg") << "<svg xmlns='http://www.w3.org/2000/svg'/>";
  std::ofstream(dir / "creatives.yaml") << "creatives:\n"
                                           "  - {scene: Belt, picture: a.svg, text: Belt}\n"
                                           "  - {scene: Attic, picture: a.svg, text: Attic}\n"
                                           "  - {picture: a.svg, text: Nothing to open}\n";
  // Only Belt is listed, so of the three creatives just Attic's is an error: the first names a
  // known scene, and the third names none and promotes nothing.
  scene_file::SceneList list;
  list.scenes.push_back({"Belt", "belt.yaml", {}});
  auto problems = creative_problems(dir / "creatives.yaml", list);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].severity, scene_file::Severity::Error);
  EXPECT_NE(problems[0].message.find("\"Attic\""), std::string::npos) << problems[0].message;
}

}  // namespace
}  // namespace toydeck::app
