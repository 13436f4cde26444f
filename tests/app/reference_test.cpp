// SPDX-License-Identifier: MIT
// The generated reference is the page in docs/, and what it lists is what the loader takes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/content/content.h"
#include "app/reference/reference.h"
#include "engine/scene_file/loader.h"
#include "engine/ui_properties.h"

namespace toydeck::app {
namespace {

// One test compares the stored component page byte for byte with freshly generated text. The other
// writes a scene from the UI property table and the registered types' settings, then loads it. The
// two example() overloads supply its values, one by property kind, the other mostly from a
// setting's own default. A property or setting added to those tables is therefore tried without
// editing the test, unless its kind needs a new sample.
TEST(Reference, TheDocsPageIsCurrent) {
  const Content content(ContentOptions{});
  std::string generated = component_reference(content.types(), content.rosters());
  std::ifstream in(std::string(TOYDECK_SOURCE_DIR) + "/docs/components.md", std::ios::binary);
  std::stringstream page;
  page << in.rdbuf();
  EXPECT_EQ(page.str(), generated)
      << "docs/components.md is out of date: run `toydeck reference -o docs/components.md`";
}

// One value of each kind, as an author would write it.
std::string example(UiProperty::Kind kind) {
  switch (kind) {
    case UiProperty::Kind::Rect:
      return "{anchor_min: [0, 0], offset_max: [10, 10]}";
    case UiProperty::Kind::Color:
      // The quotes belong to the YAML: a bare # after the space would start a comment and leave
      // the value null.
      return "\"#ffffff\"";
    case UiProperty::Kind::Number:
      return "2";
    case UiProperty::Kind::Text:
      return "Hello";
    case UiProperty::Kind::Flag:
      return "true";
    case UiProperty::Kind::Picture:
      return "pictures/a.png";
    case UiProperty::Kind::Actions:
      return "[]";
    case UiProperty::Kind::Grid:
      return "{columns: 4, rows: 2}";
    case UiProperty::Kind::Key:
      return "right";
    case UiProperty::Kind::Search:
      return "{roster: main, button: _Pick}";
  }
  return "";
}

std::string example(const SettingInfo& s) {
  switch (s.kind) {
    case SettingInfo::Kind::Tracks:
    case SettingInfo::Kind::Events:
      return "[]";
    case SettingInfo::Kind::ClipPath:
      return "ui/click.wav";
    default:
      // Pasted into the YAML unquoted, so a default has to read back correctly exactly as it is
      // spelled.
      return s.default_value;
  }
}

// Every UI property and every setting the reference lists loads, with its default or an example.
TEST(Reference, TheLoaderTakesEveryPropertyAndSettingItLists) {
  TypeRegistry types;
  register_all_types(types);
  std::string text = "objects:\n  - name: Shown\n    ui:\n";
  for (const UiProperty& p : ui_properties)
    text += "      " + std::string(p.name) + ": " + example(p.kind) + "\n";
  for (const ComponentType* type : types.all()) {
    if (type->settings.empty()) continue;
    // Each type gets its own object, and its settings are indented eight spaces to line up with
    // `type` in the same map.
    text += "  - name: " + type->name + "\n    components:\n      - type: " + type->name + "\n";
    for (const SettingInfo& s : type->settings)
      text += "        " + s.name + ": " + example(s) + "\n";
  }
  scene_file::LoadOptions options;
  // The picture and clip paths from example() are only samples, so loading must not depend on
  // those files existing.
  options.check_files = false;
  scene_file::LoadResult loaded =
      scene_file::SceneLoader(types, options).load_text(text, "listed.yaml");
  std::string problems;
  for (const auto& p : loaded.problems) problems += to_string(p) + "\n";
  EXPECT_TRUE(loaded.plan) << text << problems;
}

}  // namespace
}  // namespace toydeck::app
