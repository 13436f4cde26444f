// SPDX-License-Identifier: MIT
// The folder watcher hands out each changed file once, after it has been quiet for the settle
// time, whether inotify or polling sees the change.
#include "platform/files/folder_watcher.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace toydeck::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Watching : public ::testing::TestWithParam<bool> {
 protected:
  Watching() {
    fs::create_directories(folder / "pictures");
    std::ofstream(folder / "a.yaml") << "objects: []\n";
  }
  const test_support::ScratchFolder scratch;
  const fs::path folder = scratch.path();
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

// What inotify alone would lose: files made in a folder before it is watched, a folder deleted
// and made again, events dropped when the kernel's queue overflows. Each case ends with a change
// that must come out of the watcher.
class WhatInotifyLoses : public ::testing::Test {
 protected:
  WhatInotifyLoses() { std::ofstream(folder / "a.yaml") << "objects: []\n"; }
  // Every change the watcher hands out over two seconds after `t`.
  static std::vector<fs::path> changes_after(FolderWatcher& watcher,
                                             FolderWatcher::Clock::time_point t) {
    std::vector<fs::path> all;
    for (auto at = t; at < t + 2s; at += 100ms) {
      auto some = watcher.settled(at);
      all.insert(all.end(), some.begin(), some.end());
    }
    return all;
  }
  const test_support::ScratchFolder scratch;
  const fs::path folder = scratch.path();
};

TEST_F(WhatInotifyLoses, FilesAlreadyInANewFolder) {
  FolderWatcher watcher({folder});
  ASSERT_FALSE(watcher.polling());
  auto t0 = FolderWatcher::Clock::now();
  watcher.settled(t0);
  fs::create_directories(folder / "fresh" / "deeper");  // written before the watcher looks
  std::ofstream(folder / "fresh" / "deeper" / "c.svg") << "<svg/>";
  auto changes = changes_after(watcher, t0 + 1s);
  EXPECT_EQ(std::count(changes.begin(), changes.end(), folder / "fresh" / "deeper" / "c.svg"), 1);
}

TEST_F(WhatInotifyLoses, AFolderDeletedAndMadeAgain) {
  FolderWatcher watcher({folder});
  auto t0 = FolderWatcher::Clock::now();
  watcher.settled(t0);
  fs::remove_all(folder);
  changes_after(watcher, t0 + 1s);
  fs::create_directories(folder);
  std::ofstream(folder / "a.yaml") << "objects: [{name: Again}]\n";
  auto changes = changes_after(watcher, t0 + 4s);
  EXPECT_EQ(std::count(changes.begin(), changes.end(), folder / "a.yaml"), 1);
  std::ofstream(folder / "a.yaml") << "objects: [{name: Later}]\n";  // and it stays watched
  changes = changes_after(watcher, t0 + 7s);
  EXPECT_EQ(std::count(changes.begin(), changes.end(), folder / "a.yaml"), 1);
}

TEST_F(WhatInotifyLoses, EventsDroppedByAFullQueue) {
  std::ifstream limit_file("/proc/sys/fs/inotify/max_queued_events");
  long limit = 0;
  if (!(limit_file >> limit) || limit > 65536) GTEST_SKIP() << "queue too long to fill here";
  FolderWatcher watcher({folder});
  auto t0 = FolderWatcher::Clock::now();
  watcher.settled(t0);
  for (long i = 0; i < limit / 2 + 100; ++i)  // two events a file: a full queue
    std::ofstream(folder / (std::to_string(i) + ".txt"));
  std::ofstream(folder / "a.yaml") << "objects: [{name: Lost}]\n";  // dropped by the kernel
  auto changes = changes_after(watcher, t0 + 1s);
  EXPECT_EQ(std::count(changes.begin(), changes.end(), folder / "a.yaml"), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, Watching, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Polling" : "Inotify"; });

}  // namespace
}  // namespace toydeck::platform
