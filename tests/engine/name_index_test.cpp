// SPDX-License-Identifier: MIT
#include "engine/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace toydeck {
namespace {

// Names repeat in a scene (every card has a "Face"): the index says the first entry of a name
// and how many bear it, whatever the order they come in.
TEST(NameIndex, FindsTheFirstEntryOfANameAndHowManyBearIt) {
  const std::vector<std::string> names{"Face", "Code", "Face", "", "Belt/Face", "Face", "Code"};
  NameIndex index;
  index.build(names.size(), [&](std::size_t i) { return std::string_view(names[i]); });
  const struct {
    std::string_view name;
    std::size_t first, count;
  } cases[] = {
      {"Face", 0, 3},      {"Code", 1, 2}, {"", 3, 1},
      {"Belt/Face", 4, 1}, {"Fac", 0, 0},  {"Faces", 0, 0},
  };
  for (const auto& c : cases) {
    const NameIndex::Match m = index.find(c.name);
    EXPECT_EQ(m.count, c.count) << c.name;
    if (c.count > 0) {
      EXPECT_EQ(m.first, c.first) << c.name;
    }
  }
}

// Thousands of entries, most of them repeats of a few names: counts stay exact, and building
// again forgets the entries before.
TEST(NameIndex, ManyRepeatsAndRebuilding) {
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i) names.push_back(i % 10 == 0 ? "T" + std::to_string(i) : "Face");
  NameIndex index;
  index.build(names.size(), [&](std::size_t i) { return std::string_view(names[i]); });
  EXPECT_EQ(index.find("Face").count, 4500u);
  EXPECT_EQ(index.find("Face").first, 1u);
  EXPECT_EQ(index.find("T4990").count, 1u);
  EXPECT_EQ(index.find("T4990").first, 4990u);
  EXPECT_EQ(index.find("T4991").count, 0u);

  index.build(2, [&](std::size_t i) { return std::string_view(names[i + 1]); });
  EXPECT_EQ(index.find("Face").count, 2u);
  EXPECT_EQ(index.find("T0").count, 0u);
  EXPECT_EQ(NameIndex().find("Face").count, 0u);
}

}  // namespace
}  // namespace toydeck
