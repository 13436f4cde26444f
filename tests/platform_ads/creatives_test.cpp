// SPDX-License-Identifier: MIT
#include "platform/ads/creatives.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace toydeck::platform {
namespace {

namespace fs = std::filesystem;

// Checks that creatives are read from a YAML file, that unusable entries are dropped without an
// error, and that the rest are handed out in rotation. The first test reads the shipped file; the
// fixture's tests write their own small files into a scratch folder. Its read method replaces
// creatives.yaml on each call, so one test can try many inputs against the same picture.
TEST(ShippedCreatives, PromoteTheAppsScenesWithPicturesThatExist) {
  const std::vector<Creative> creatives =
      read_creatives(fs::path(TOYDECK_ADS_DIR) / "creatives.yaml");
  // Has to be fatal: the loop indexes scenes by the same counter, and more than three entries
  // would run past that array.
  ASSERT_EQ(creatives.size(), 3u);
  const char* scenes[] = {"Belt", "Gun", "Combinations"};
  for (std::size_t i = 0; i < creatives.size(); ++i) {
    EXPECT_EQ(creatives[i].scene, scenes[i]);
    EXPECT_FALSE(creatives[i].text.empty());
    EXPECT_EQ(fs::path(creatives[i].picture).extension(), ".svg");
    EXPECT_TRUE(fs::is_regular_file(creatives[i].picture)) << creatives[i].picture;
  }
}

// A folder of its own holding one creatives file and one picture.
class CreativesFile : public ::testing::Test {
 protected:
  // Runs before each test, so an entry naming card.svg is never dropped merely because the picture
  // is missing.
  void SetUp() override {
    std::ofstream(folder_ / "card.svg") << "<svg xmlns='http://www.w3.org/2000/svg'/>";
  }

  std::vector<Creative> read(const std::string& yaml) {
    // The stream is a temporary that closes at the end of this statement, so the text is on file
    // before it is read back. Opening it also truncates what the previous call wrote.
    std::ofstream(folder_ / "creatives.yaml") << yaml;
    return read_creatives(folder_ / "creatives.yaml");
  }

  // Must stay declared above folder_, because members are initialised in declaration order and
  // folder_ takes its path from this one.
  const test_support::ScratchFolder scratch_;
  const fs::path folder_ = scratch_.path();
};

TEST_F(CreativesFile, ProblemsYieldNoCreativesRatherThanAnError) {
  const char* broken[] = {
      "",                                               // empty file
      "creatives: [ {text: 'a', picture: card.svg",     // not YAML
      "just a line",                                    // no creatives key
      "creatives: {text: 'a', picture: card.svg}",      // not a list
      "creatives: [ {text: 'a', picture: gone.svg} ]",  // picture missing
      "creatives: [ {text: '', picture: card.svg} ]",   // no text
      "creatives: [ {picture: card.svg} ]",
      "creatives: [ {text: 'a'} ]",
      "creatives: [ plain, 3, [] ]",
      "creatives: [ {text: {a: 1}, picture: card.svg} ]",
  };
  for (const char* yaml : broken) EXPECT_TRUE(read(yaml).empty()) << yaml;
  EXPECT_TRUE(read_creatives(folder_ / "no-such-file.yaml").empty());
}

TEST_F(CreativesFile, KeepsTheGoodEntriesNextToBadOnes) {
  const auto creatives = read(
      "creatives:\n"
      "  - {scene: Gun, text: 'fire', picture: card.svg}\n"
      "  - {text: {not: text}, picture: card.svg}\n"
      "  - {text: 'no picture', picture: gone.svg}\n"
      "  - {text: 'no scene', picture: card.svg}\n");
  // The entry with a map as text and the one with a missing picture go; the one without a scene
  // stays, so a scene is optional while text and picture are not.
  ASSERT_EQ(creatives.size(), 2u);
  EXPECT_EQ(creatives[0].scene, "Gun");
  EXPECT_EQ(creatives[0].picture, (folder_ / "card.svg").string());
  EXPECT_EQ(creatives[1].text, "no scene");
}

// The file comes with downloaded content: its pictures must not reach out of its folder.
TEST_F(CreativesFile, PicturesOutsideItsFolderAreLeftOut) {
  // This picture really exists, so its rejection below comes from where it lies. Building its name
  // from the folder's own name keeps it distinct beside other scratch folders.
  const fs::path outside = folder_.parent_path() / (folder_.filename().string() + "-outside.svg");
  std::ofstream(outside) << "<svg xmlns='http://www.w3.org/2000/svg'/>";
  // The link's name lies inside the folder and only its target is outside, so a check on the
  // written path alone would let it through.
  fs::create_symlink(outside, folder_ / "link.svg");
  const std::string pictures[] = {"../" + outside.filename().string(),
                                  outside.string(),
                                  "/etc/passwd",
                                  "link.svg",
                                  "sub/../../card.svg",
                                  "."};
  for (const std::string& picture : pictures)
    EXPECT_TRUE(read("creatives: [ {text: 'a', picture: '" + picture + "'} ]").empty()) << picture;
  // The counterpart to the list above: this path has ".." in it but ends at card.svg inside the
  // folder, and is accepted even though "sub" does not exist.
  EXPECT_EQ(read("creatives: [ {text: 'a', picture: 'sub/../card.svg'} ]").size(), 1u);
  // The file lies beside the scratch folder, not in it, so it is removed by hand.
  fs::remove(outside);
}

TEST_F(CreativesFile, DeepNestingAndLongTextYieldNothing) {
  // The brackets balance, so it is the depth of 100,000 levels that is being tried, not broken
  // syntax.
  const std::string nested = std::string(100'000, '[') + std::string(100'000, ']');
  for (const std::string& yaml :
       {nested, "creatives: [ {text: '" + std::string(600, 'x') + "', picture: card.svg} ]"})
    EXPECT_TRUE(read(yaml).empty()) << yaml.substr(0, 40);
}

TEST(CreativeRotation, HandsOutEachInTurnAndNothingWhenEmpty) {
  CreativeRotation rotation({{"Belt", "b", ""}, {"Gun", "g", ""}});
  EXPECT_EQ(rotation.next()->scene, "Belt");
  EXPECT_EQ(rotation.next()->scene, "Gun");
  // The third call wraps round to the first entry.
  EXPECT_EQ(rotation.next()->scene, "Belt");
  EXPECT_EQ(CreativeRotation({}).next(), nullptr);
}

}  // namespace
}  // namespace toydeck::platform
