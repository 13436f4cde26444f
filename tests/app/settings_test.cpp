// SPDX-License-Identifier: MIT
#include "app/window/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "app/content/user_dirs.h"
#include "tests/support/scratch_folder.h"

namespace toydeck::app {
namespace {

using namespace std::string_literals;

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

// A file with a mistake is reported, its values are the defaults, and it is never written to:
// the person's file stays byte for byte as they left it, whatever is set and saved.
TEST(Settings, AFileWithAMistakeIsReportedAndLeftAsItIs) {
  const test_support::ScratchFolder scratch;
  const std::filesystem::path& dir = scratch.path();
  struct Case {
    const char* text;
    const char* reported;  // part of the problem, "" for none
  };
  for (Case c : {Case{"- a list\n- not a map\n", "not a map of names to values"},
                 Case{"captions: [unclosed\n# my notes\n", "settings.yaml:"},
                 Case{"captions: false\ncaptions: true\n", "settings.yaml:2:"}, Case{"", ""},
                 Case{"captions: maybe\nwindow.width: 12px\n", ""},
                 Case{"window.width: 99999999999\n", ""}}) {
    std::ofstream(dir / "settings.yaml") << c.text;
    std::string problem;
    Settings s = Settings::load(dir / "settings.yaml", problem);
    EXPECT_NE(problem.find(c.reported), std::string::npos) << c.text << problem;
    EXPECT_EQ(problem.empty(), *c.reported == 0) << c.text << problem;
    EXPECT_TRUE(s.get_bool("captions", true)) << c.text;
    EXPECT_EQ(s.get_int("window.width", 7), 7) << c.text;
    if (*c.reported) {
      s.set_bool("captions", false);
      std::string save_problem;
      EXPECT_TRUE(s.save(save_problem)) << save_problem;
      EXPECT_EQ(test_support::read_file(dir / "settings.yaml"), c.text) << "the file was changed";
    }
  }
}

// What a person wrote stays: comments, lists, maps and names this build does not know; only the
// changed names' lines are edited, and a new name is added at the end.
TEST(Settings, SavingEditsOnlyTheChangedLines) {
  const test_support::ScratchFolder scratch;
  const std::filesystem::path& dir = scratch.path();
  const std::string mine =
      "# my toydeck settings\n"
      "captions: true   # I like them\n"
      "favourites:\n  - T01.02\n  - V06\n"
      "window.width: 540\n"
      "colours: {menu: blue}\n";
  std::ofstream(dir / "settings.yaml") << mine;
  std::string problem;
  Settings s = Settings::load(dir / "settings.yaml", problem);
  ASSERT_TRUE(problem.empty()) << problem;
  s.set_int("window.width", 540);  // unchanged: nothing to write
  ASSERT_TRUE(s.save(problem));
  EXPECT_EQ(test_support::read_file(dir / "settings.yaml"), mine);
  s.set_bool("captions", false);
  s.set_int("window.x", 30);
  ASSERT_TRUE(s.save(problem)) << problem;
  EXPECT_EQ(test_support::read_file(dir / "settings.yaml"),
            "# my toydeck settings\n"
            "captions: false\n"
            "favourites:\n  - T01.02\n  - V06\n"
            "window.width: 540\n"
            "colours: {menu: blue}\n"
            "window.x: 30\n");
  Settings again = Settings::load(dir / "settings.yaml", problem);
  EXPECT_FALSE(again.get_bool("captions", true));
  EXPECT_EQ(again.get_int("window.x", 0), 30);
}

// Whatever a file read well holds, saving two changes keeps every other value it had, and what
// is written reads back (files the settings fuzzer found).
TEST(Settings, SavingTwoChangesKeepsEveryOtherValue) {
  const test_support::ScratchFolder scratch;
  const std::filesystem::path file = scratch.path() / "settings.yaml";
  for (const std::string& text : {
           "v: #0\n-[ v[w.x: #5\nl:  |\n"s,
           "l: |\n"s,
           "l: |"s,
           "a: 1\nl: |\n"s,
       }) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    std::string problem;
    Settings s = Settings::load(file, problem);
    if (!problem.empty()) {  // a file with a mistake: left as it is
      s.set_int("volume", -7);
      EXPECT_TRUE(s.save(problem));
      EXPECT_EQ(test_support::read_file(file), text);
      continue;
    }
    const std::optional<std::string> v = s.get("v"), l = s.get("l");
    s.set("fuzzed", "42");
    s.set_int("volume", -7);
    if (!s.save(problem)) {
      EXPECT_EQ(test_support::read_file(file), text) << problem;
      continue;
    }
    std::string again;
    const Settings back = Settings::load(file, again);
    EXPECT_EQ(again, "") << test_support::read_file(file);
    EXPECT_EQ(back.get("fuzzed"), "42") << test_support::read_file(file);
    EXPECT_EQ(back.get_int("volume", 0), -7);
    EXPECT_EQ(back.get("v"), v) << test_support::read_file(file);
    EXPECT_EQ(back.get("l"), l) << test_support::read_file(file);
  }
}

// YAML breaks lines at LF, CR LF and a CR alone; saving edits the line the reader read, keeps
// the file's own line breaks, and loses no value set on the line after a lone CR (the settings
// fuzzer's file: "volum" was dropped with the edited "volume" line).
TEST(Settings, SavingKeepsTheLineBreaksAndTheValuesAfterThem) {
  const test_support::ScratchFolder scratch;
  const std::filesystem::path file = scratch.path() / "settings.yaml";
  struct Case {
    std::string mine, saved;
  };
  for (const Case& c : {
           Case{"captions: true\r\nwindow.width: 540\r\n",
                "captions: false\r\nwindow.width: 540\r\n"},
           Case{"captions: true\rvolum: 1\nwindow.width: 540",
                "captions: false\rvolum: 1\nwindow.width: 540"},
           Case{"captions: true\r  # a comment under it\rvolum: 1\r",
                "captions: false\rvolum: 1\r"},
       }) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.mine;
    std::string problem;
    Settings s = Settings::load(file, problem);
    ASSERT_EQ(problem, "") << c.mine;
    s.set_bool("captions", false);
    ASSERT_TRUE(s.save(problem)) << problem;
    EXPECT_EQ(test_support::read_file(file), c.saved);
    const Settings back = Settings::load(file, problem);
    EXPECT_FALSE(back.get_bool("captions", true));
    EXPECT_EQ(back.get("volum"), s.get("volum"));
  }
}

// The file on disk is replaced whole or not at all, never through a link left in the way; a
// settings.yaml that is a link is written through to the file it names; a folder, a pipe or a
// huge file in its place is a message, not a crash or a hang.
TEST(Settings, WritesThroughItsOwnLinkAndNeverThroughAnother) {
  namespace fs = std::filesystem;
  const test_support::ScratchFolder scratch;
  const std::filesystem::path& dir = scratch.path();
  fs::create_directories(dir / "real");
  std::ofstream(dir / "real" / "settings.yaml") << "captions: true\n";
  fs::create_symlink("real/settings.yaml", dir / "settings.yaml");
  std::ofstream(dir / "victim") << "not yours\n";
  fs::create_symlink("victim", dir / "settings.yaml.new");
  std::string problem;
  Settings s = Settings::load(dir / "settings.yaml", problem);
  s.set_bool("captions", false);
  ASSERT_TRUE(s.save(problem)) << problem;
  EXPECT_TRUE(fs::is_symlink(dir / "settings.yaml")) << "the link stays a link";
  EXPECT_EQ(test_support::read_file(dir / "real" / "settings.yaml"), "captions: false\n");
  EXPECT_EQ(test_support::read_file(dir / "victim"), "not yours\n");
  for (const auto& entry : fs::directory_iterator(dir / "real"))
    EXPECT_EQ(entry.path().filename(), "settings.yaml") << "a temporary file was left behind";

  fs::create_directories(dir / "folder" / "settings.yaml");
  ASSERT_EQ(mkfifo((dir / "pipe.yaml").c_str(), 0600), 0);
  std::ofstream(dir / "huge.yaml") << std::string(Settings::kMaxFileBytes + 1, '#');
  for (const char* name : {"folder/settings.yaml", "pipe.yaml", "huge.yaml"}) {
    problem.clear();
    Settings odd = Settings::load(dir / name, problem);
    EXPECT_FALSE(problem.empty()) << name;
    odd.set_bool("captions", false);
    EXPECT_TRUE(odd.save(problem)) << name;  // nothing is written to it
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder" / "settings.yaml"));
}

TEST(Settings, AFailedWriteSaysWhy) {
  const test_support::ScratchFolder scratch;
  const std::filesystem::path& dir = scratch.path();
  std::ofstream(dir / "a-file") << "in the way of the folder\n";
  std::string problem;
  Settings s = Settings::load(dir / "a-file" / "settings.yaml", problem);
  s.set_bool("captions", false);
  EXPECT_FALSE(s.save(problem));
  EXPECT_NE(problem.find("Not a directory"), std::string::npos) << problem;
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
  // No home folder: nowhere of the person's, rather than a folder others share.
  const char* home = std::getenv("HOME");
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const std::string kept = home ? home : "", kept_cache = cache ? cache : "";
  unsetenv("HOME");
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(config_home(), "");
  EXPECT_EQ(cache_home(), "");
  EXPECT_EQ(Settings::default_file(), "");
  std::string problem;
  Settings none = Settings::load(Settings::default_file(), problem);
  none.set_bool("captions", false);
  EXPECT_TRUE(none.save(problem));
  EXPECT_TRUE(problem.empty());
  if (home) setenv("HOME", kept.c_str(), 1);
  if (cache) setenv("XDG_CACHE_HOME", kept_cache.c_str(), 1);
}

}  // namespace
}  // namespace toydeck::app
