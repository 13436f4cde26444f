// SPDX-License-Identifier: MIT
// The complete example of docs/scene-format.md loads as the document says it does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/runtime.h"
#include "engine/scene_file/5_build.h"
#include "engine/scene_file/loader.h"
#include "engine/sound_source.h"
#include "tests/scene_file/test_types.h"

namespace toydeck::scene_file::testing {
namespace {

// Stand-ins with the names, fields and operations of the app's components the example uses.
class Loadscene final : public Component {
 public:
  // Only records the name, so the example's actions can bind to it without any scene being loaded.
  void LoadScene(const std::string& name) { loads.push_back(name); }
  std::vector<std::string> loads;
};
class SoundAwake final : public Component {
 public:
  // The string is the field's name as the scene file writes it.
  Ref<SoundSource> run{"run"};
  void Sounder() { run->play(); }
};

// Returns the text between the first yaml fence and the next closing fence, or an empty string if
// either is missing. The 8 is the length of the opening fence with its newline: fences at 100 and
// 150 give 42 characters from 108.
std::string first_yaml_block(const std::string& markdown) {
  auto start = markdown.find("```yaml\n");
  auto end = markdown.find("```\n", start + 8);
  if (start == std::string::npos || end == std::string::npos) return {};
  return markdown.substr(start + 8, end - start - 8);
}

TEST(DocsExample, LoadsWithoutProblemsAndBuildsWhatItSays) {
  std::ifstream in(std::string(SCENE_FILE_TEST_DATA) + "/../../../docs/scene-format.md");
  std::stringstream markdown;
  markdown << in.rdbuf();
  std::string example = first_yaml_block(markdown.str());
  // Catches a document that could not be opened as well as one without a yaml block, since both
  // leave the text empty.
  ASSERT_FALSE(example.empty());

  TypeRegistry types;
  register_test_types(types);
  types.add(TypeBuilder<Loadscene>("Loadscene").op("LoadScene", &Loadscene::LoadScene).build());
  types.add(TypeBuilder<SoundAwake>("SoundAwake")
                .ref(&SoundAwake::run)
                .op("Sounder", &SoundAwake::Sounder)
                .build());
  LoadResult loaded = SceneLoader(types, test_options()).load_text(example, "example.yaml");
  // Warnings fail the test too, not just errors.
  for (const Problem& p : loaded.problems) ADD_FAILURE() << to_string(p);
  ASSERT_NE(loaded.plan, nullptr);

  Runtime runtime(types);
  Scene scene(runtime, "Example");
  EXPECT_TRUE(build_scene(*loaded.plan, scene).empty());
  // These counts and positions mirror the document's example and have to change together with it.
  EXPECT_EQ(scene.find("Pages")->children().size(), 35u);
  EXPECT_EQ(scene.find("Pages/T03_Page")->children().size(), 23u);
  EXPECT_EQ(scene.find("Pages/T01_Page/T01.05_Button")->local_position, (Vec3{-375, 360, 0}));
  EXPECT_EQ(scene.find("Canvas/Play")->ui.on_click.size(), 3u);
  // Compares addresses: the reference must point at the very component on Sounds/Click.
  EXPECT_EQ(scene.find("Sounder")->component<SoundAwake>()->run.target(),
            scene.find("Sounds/Click")->component<SoundSource>());
}

}  // namespace
}  // namespace toydeck::scene_file::testing
