// SPDX-License-Identifier: MIT
#pragma once
// Watches folders for files that change while the app runs (live reload of scene content).
// Linux's inotify tells of each write, rename into place or removal, in every folder below the
// ones given (folders made later are watched as they appear, with what is already in them); where
// inotify is missing the watcher polls file times and sizes instead.
//
// What inotify can lose is made good: a watched folder that is deleted and made again is watched
// again (with every file in it counted as changed), and when the kernel's event queue overflows,
// every file below the folders is counted as changed, so the next save is never lost.
//
// Editors save in bursts: a temporary file renamed over the real one, or two writes in a row.
// A change is handed out only after its file has been quiet for the settle time, and each file
// once per burst, so one save leads to one reload.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace toydeck::platform {

class FolderWatcher {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kSettle{60};

  explicit FolderWatcher(std::vector<std::filesystem::path> folders, bool force_polling = false);
  ~FolderWatcher();
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // The files that changed and have been quiet for kSettle at `now`, each once, in path order.
  // Never blocks: call it once a frame.
  std::vector<std::filesystem::path> settled(Clock::time_point now = Clock::now());

  bool polling() const { return inotify_fd_ < 0; }

 private:
  struct Stamp {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  // Watches `folder` and every folder below it; with `now`, every file already there is counted
  // as changed at that moment (a folder that appeared while we were not watching it).
  void watch_tree(const std::filesystem::path& folder,
                  std::optional<Clock::time_point> now = std::nullopt);
  void read_events(Clock::time_point now);
  void rewatch_missing_folders(Clock::time_point now);
  void poll(Clock::time_point now);
  std::map<std::filesystem::path, Stamp> scan() const;

  std::vector<std::filesystem::path> folders_;
  int inotify_fd_ = -1;
  std::map<int, std::filesystem::path> watched_;   // watch descriptor → folder
  std::map<std::filesystem::path, Stamp> stamps_;  // polling: what the last scan saw
  Clock::time_point last_poll_{};  // polling: the last scan; inotify: the last look for folders

  std::map<std::filesystem::path, Clock::time_point> pending_;  // file → its last change
};

}  // namespace toydeck::platform
