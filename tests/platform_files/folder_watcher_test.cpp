// SPDX-License-Identifier: MIT
// The folder watcher hands out each changed file once, after it has been quiet for the settle
// time, whether inotify or polling sees the change.
#include "platform/files/folder_watcher.h"

#include <gtest/gtest.h>

#include <fstream>

namespace toydeck::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Watching : public ::testing::TestWithParam<bool> {
 protected:
  Watching() {
    folder = fs::temp_directory_path() /
             (std::string("toydeck_watch_") + (GetParam() ? "poll" : "inotify"));
    fs::remove_all(folder);
    fs::create_directories(folder / "pictures");
    std::ofstream(folder / "a.yaml") << "objects: []\n";
  }
  ~Watching() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_P(Watching, AnEditorsSaveIsOneSettledChange) {
  FolderWatcher watcher({folder}, GetParam());
  EXPECT_EQ(watcher.polling(), GetParam());
  auto t0 = FolderWatcher::Clock::now() + 1s;  // past the first poll's wait
  EXPECT_TRUE(watcher.settled(t0).empty());

  // Written twice, then a temporary file renamed over it, as editors do.
  std::ofstream(folder / "a.yaml") << "objects: [{name: A}]\n";
  std::ofstream(folder / "a.yaml", std::ios::app) << "# more\n";
  std::ofstream(folder / ".a.yaml.tmp") << "objects: [{name: B}]\n";
  fs::rename(folder / ".a.yaml.tmp", folder / "a.yaml");
  EXPECT_TRUE(watcher.settled(t0 + 200ms).empty()) << "not yet quiet";
  auto changes = watcher.settled(t0 + 200ms + FolderWatcher::kSettle);
  ASSERT_EQ(std::count(changes.begin(), changes.end(), folder / "a.yaml"), 1);
  EXPECT_TRUE(watcher.settled(t0 + 1s).empty()) << "handed out once";

  // A folder made later is watched too.
  fs::create_directories(folder / "new");
  watcher.settled(t0 + 2s);
  std::ofstream(folder / "new" / "b.svg") << "<svg/>";
  watcher.settled(t0 + 3s);
  changes = watcher.settled(t0 + 4s);
  EXPECT_EQ(std::count(changes.begin(), changes.end(), folder / "new" / "b.svg"), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, Watching, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Polling" : "Inotify"; });

}  // namespace
}  // namespace toydeck::platform
