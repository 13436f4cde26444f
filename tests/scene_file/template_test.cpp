// SPDX-License-Identifier: MIT
// Templates repeated over roster rows: one template gives the 269 card slots, grouping gives a
// page per block holding its rows, a filter picks the rows with an effect.
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/scene_file/5_build.h"
#include "engine/scene_file/loader.h"
#include "tests/scene_file/test_types.h"

namespace toydeck::scene_file::testing {
namespace {

std::vector<std::string> names(const SceneObject& parent) {
  std::vector<std::string> out;
  for (const SceneObject* c : parent.children()) out.push_back(c->name());
  return out;
}

class Templates : public ::testing::Test {
 protected:
  Templates() { register_test_types(types); }

  // Loads and builds `file` (below the test data) into a fresh scene; problems are kept.
  Scene& build(const std::string& file, const LoadOptions& options = test_options()) {
    const SceneLoader loader(types, options,
                             SceneList::of_file(std::string(SCENE_FILE_TEST_DATA) + "/" + file));
    LoadResult loaded = loader.reload(loader.list().scenes.front());
    problems = loaded.problems;
    if (!loaded.plan)
      throw std::runtime_error(problems.empty() ? "no plan" : to_string(problems[0]));
    scene_ = std::make_unique<Scene>(runtime, "T");
    build_scene(*loaded.plan, *scene_);
    return *scene_;
  }
  // Loads YAML text; returns the problems, formatted.
  std::vector<std::string> load_text(const std::string& text,
                                     const LoadOptions& options = test_options()) {
    LoadResult loaded = SceneLoader(types, options).load_text(text, "t.yaml");
    std::vector<std::string> out;
    for (const Problem& p : loaded.problems) out.push_back(to_string(p));
    scene_ = std::make_unique<Scene>(runtime, "T");
    if (loaded.plan) build_scene(*loaded.plan, *scene_);
    return out;
  }

  TypeRegistry types;
  Runtime runtime{types};
  std::unique_ptr<Scene> scene_;
  std::vector<Problem> problems;
};

TEST_F(Templates, OneTemplateMakesACardSlotPerRow) {
  Scene& scene = build("belt_slots.yaml");
  EXPECT_TRUE(problems.empty());
  const SceneObject& deck = *scene_->find("Deck");
  std::vector<std::string> expected;
  for (const auto& row : fake_main_roster().rows) expected.push_back(row[0] + "_Card");
  ASSERT_EQ(expected.size(), 269u);
  EXPECT_EQ(names(deck), expected);
  EXPECT_EQ(expected.front(), "T01.01_Card");
  EXPECT_EQ(expected.back(), "T35.02_Card");
  EXPECT_FALSE(scene.find("Deck/T10.12_Card")->active_self());
  // Placed from {position} by the expressions: T01.08 is the second slot of the second row.
  EXPECT_EQ(scene_->find("Deck/T01.08_Card")->local_position, (Vec3{170, -200, 0}));
}

TEST_F(Templates, GroupingMakesAPagePerBlockHoldingItsRows) {
  build("belt_slots.yaml");
  const SceneObject& pages = *scene_->find("Pages");
  ASSERT_EQ(pages.children().size(), 35u);
  EXPECT_EQ(pages.children().front()->name(), "T01_Page");  // {block} in two digits
  EXPECT_EQ(pages.children().back()->name(), "T35_Page");
  const SceneObject& page3 = *scene_->find("Pages/T03_Page");
  ASSERT_EQ(page3.children().size(), 23u);
  EXPECT_EQ(page3.children()[4]->name(), "T03.05_Button");
  EXPECT_EQ(page3.children()[1]->ui.text, "Form (block)");
  // The button's action names the slot made by another repeat.
  ASSERT_EQ(page3.children()[4]->ui.on_click.size(), 1u);
  EXPECT_EQ(page3.children()[4]->ui.on_click[0].target, scene_->find("Deck/T03.05_Card"));
}

TEST_F(Templates, FilterKeepsTheRowsThatMatch) {
  build("belt_slots.yaml");
  std::vector<std::string> effects = names(*scene_->find("Effects"));
  ASSERT_EQ(effects.size(), 60u);  // positions 2 and 3 of every block (the last ten have no 3)
  EXPECT_EQ(effects[0], "T01.02_EEF");
  EXPECT_EQ(effects[1], "T01.03_EEF");
}

TEST_F(Templates, FilterValuesMatchAsNumbersBoolsOrText) {
  auto children = [&](const std::string& where) {
    load_text("objects:\n  - name: Root\n    children:\n      - repeat: main\n        where: " +
              where + "\n        object: {name: \"{code}\"}\n");
    return scene_->find("Root")->children().size();
  };
  EXPECT_EQ(children("{block: 3}"), 23u);
  EXPECT_EQ(children("{block: \"03\", effect: true}"), 2u);
  EXPECT_EQ(children("{block: [1, 2], position: 1}"), 2u);
}

TEST_F(Templates, UseWithGivesPlaceholdersAndNestedScopesSeeOuterRows) {
  auto out = load_text(R"(templates:
  Label:
    name: "{id}"
    ui: {text: "{caption}"}
  Block:
    name: "B{block}"
    children:
      - repeat: main
        where: {block: "{block}", position: [1, 2]}
        object: {name: "{code}", ui: {text: "in {block}, {{not a placeholder}}, #{index}"}}
objects:
  - use: Label
    with: {id: Title, caption: Tavrin}
  - repeat: main
    where: {block: [1, 12]}
    by: block
    template: Block
)");
  EXPECT_TRUE(out.empty()) << out.front();
  EXPECT_EQ(scene_->find("Title")->ui.text, "Tavrin");
  EXPECT_EQ(names(scene_->root()), (std::vector<std::string>{"Title", "B01", "B12"}));
  EXPECT_EQ(scene_->find("B12/T12.02")->ui.text, "in 12, {not a placeholder}, #2");
}

// A mistake in a template is said once, at the template's line, with the uses that repeat it;
// a name two uses both make points at both uses.
TEST_F(Templates, AMistakeInATemplateIsSaidOnceWithItsUses) {
  std::string text =
      "templates:\n"
      "  Button:\n"
      "    name: \"{id}\"\n"
      "    ui: {txt: \"{id}\"}\n"
      "objects:\n"
      "  - name: Gallery\n"
      "    children:\n";
  for (int i = 1; i <= 12; ++i)
    text += "      - {use: Button, with: {id: B" + std::to_string(i) + "}}\n";
  std::vector<std::string> problems = load_text(text);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0],
            "t.yaml:4:10: Gallery/B1: ui: unknown key \"txt\" (did you mean \"text\"?) "
            "(in 12 uses: first at t.yaml:8)");

  problems = load_text(
      "templates:\n"
      "  Button: {name: \"{id}\"}\n"
      "objects:\n"
      "  - name: Gallery\n"
      "    children:\n"
      "      - {use: Button, with: {id: Play}}\n"
      "      - {use: Button, with: {id: Quit}}\n"
      "      - {use: Button, with: {id: Play}}\n");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0],
            "t.yaml:8:15: Gallery: two objects named \"Play\" under \"Gallery\": this one made by "
            "the use at line 8 (template line 2), the first by the use at line 6");
}

// Rows written in the file: twelve buttons are one template and one table; filters work on
// them as on a roster, and every row gives the same names.
// Placeholders can make two keys of one mapping the same after expansion: the first is the one
// read, in an object's own keys and in its ui and rect alike, and nothing is refused for it.
TEST_F(Templates, KeysThatPlaceholdersMakeOneAreReadFirstComeFirst) {
  const std::vector<std::string> problems = load_text(R"(templates:
  Tile:
    name: Tile
    "{flag}": false
    active: true
    ui:
      "{colour}": "#ff0000"
      fill: "#00ff00"
      rect: {"{corner}": [0.5, 0.25], anchor_min: [1, 1]}
objects:
  - {use: Tile, with: {flag: active, colour: fill, corner: anchor_min}}
)");
  EXPECT_TRUE(problems.empty()) << problems.front();
  const SceneObject* tile = scene_->find("Tile");
  ASSERT_NE(tile, nullptr);
  EXPECT_FALSE(tile->active_self());
  EXPECT_EQ(tile->ui.color, (Color{255, 0, 0, 255}));
  EXPECT_EQ(tile->ui.rect.anchor_min, (Vec2{0.5f, 0.25f}));
}

TEST_F(Templates, RowsWrittenInTheFileRepeatATemplate) {
  std::string text =
      "templates:\n"
      "  Button: {name: \"{id}_Button\", transform: {position: [0, \"{y}\"]}}\n"
      "objects:\n"
      "  - name: Menu\n"
      "    children:\n"
      "      - repeat: [{id: Play, y: 100}, {id: Help, y: 300}, {id: Quit, y: 500}]\n"
      "        where: {id: [Play, Quit]}\n"
      "        template: Button\n";
  EXPECT_TRUE(load_text(text).empty());
  ASSERT_NE(scene_->find("Menu"), nullptr);
  EXPECT_EQ(names(*scene_->find("Menu")), (std::vector<std::string>{"Play_Button", "Quit_Button"}));
  EXPECT_EQ(scene_->find("Menu/Quit_Button")->local_position, (Vec3{0, 500, 0}));

  EXPECT_EQ(
      load_text("objects:\n  - repeat: [{id: A, y: 1}, {id: B}]\n    object: {name: \"{id}\"}\n"),
      (std::vector<std::string>{"t.yaml:2:29: repeat: this row has no \"y\" (every row gives "
                                "the same names: id, y)"}));
}

}  // namespace
}  // namespace toydeck::scene_file::testing
