// SPDX-License-Identifier: MIT
#include "app/window/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/content/user_dirs.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::app {
namespace {

TEST(Settings, RoundTripKeepsUnknownNamesAndCreatesTheFolder) {
  const test_support::ScratchFolder scratch;
  const std::filesystem::path& dir = scratch.path();
  std::string problem;
  Settings s = Settings::load(dir / "sub" / "settings.yaml", problem);
  EXPECT_TRUE(problem.empty());
  EXPECT_TRUE(s.get_bool("captions", true));
  s.set_bool("captions", false);
  s.set_int("window.width", 540);
  s.set("from.a.newer.build", "kept");
  // Texts YAML would read as something else unless they are quoted.
  const std::vector<std::string> awkward{"a: b # c", "",         "null",    "~",
                                         "[x]",      " spaced ", "\"q\"\\", "é\n\t"};
  for (std::size_t i = 0; i < awkward.size(); ++i)
    s.set("awkward." + std::to_string(i), awkward[i]);
  ASSERT_TRUE(s.save(problem)) << problem;

  Settings again = Settings::load(dir / "sub" / "settings.yaml", problem);
  EXPECT_FALSE(again.get_bool("captions", true));
  EXPECT_EQ(again.get_int("window.width", 0), 540);
  EXPECT_EQ(again.get("from.a.newer.build"), "kept");
  for (std::size_t i = 0; i < awkward.size(); ++i)
    EXPECT_EQ(again.get("awkward." + std::to_string(i)), awkward[i]);
  EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "settings.yaml.new"));
}

TEST(Settings, BadFilesFallBackToDefaultsWithAMessage) {
  const test_support::ScratchFolder scratch;
  const std::filesystem::path& dir = scratch.path();
  struct Case {
    const char* text;
    bool reported;
  };
  for (Case c : {Case{"- a list\n- not a map\n", true}, Case{"captions: [unclosed\n", true},
                 Case{"", false}, Case{"captions: maybe\nwindow.width: 12px\n", false}}) {
    std::ofstream(dir / "settings.yaml") << c.text;
    std::string problem;
    Settings s = Settings::load(dir / "settings.yaml", problem);
    EXPECT_EQ(!problem.empty(), c.reported) << c.text;
    EXPECT_TRUE(s.get_bool("captions", true)) << c.text;
    EXPECT_EQ(s.get_int("window.width", 7), 7) << c.text;
  }
}

TEST(UserDirs, FollowXdgVariablesAndIgnoreRelativeOnes) {
  setenv("XDG_CONFIG_HOME", "/x/config", 1);
  setenv("XDG_DATA_DIRS", "relative:/opt/share::/usr/share", 1);
  EXPECT_EQ(config_home(), "/x/config/toydeck");
  EXPECT_EQ(system_data_dirs(), (std::vector<std::filesystem::path>{"/opt/share", "/usr/share"}));
  setenv("XDG_CONFIG_HOME", "not/absolute", 1);
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(config_home(), "/home/someone/.config/toydeck");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_DATA_DIRS");
}

}  // namespace
}  // namespace toydeck::app
