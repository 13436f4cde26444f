// SPDX-License-Identifier: MIT
#pragma once
// Watches folders for files that change while the app runs (live reload of scene content).
// Linux's inotify tells of each write, rename into place or removal, in every folder below the
// ones given (folders made later are watched as they appear); where inotify is missing the
// watcher polls file times and sizes instead.
//
// Editors save in bursts: a temporary file renamed over the real one, or two writes in a row.
// A change is handed out only after its file has been quiet for the settle time, and each file
// once per burst, so one save leads to one reload.
#include <chrono>
#include <filesystem>
#include <map>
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
  void watch_tree(const std::filesystem::path& folder);
  void read_events(Clock::time_point now);
  void poll(Clock::time_point now);
  std::map<std::filesystem::path, Stamp> scan() const;

  std::vector<std::filesystem::path> folders_;
  int inotify_fd_ = -1;
  std::map<int, std::filesystem::path> watched_;   // watch descriptor → folder
  std::map<std::filesystem::path, Stamp> stamps_;  // polling: what the last scan saw
  Clock::time_point last_poll_{};
  std::map<std::filesystem::path, Clock::time_point> pending_;  // file → its last change
};

}  // namespace toydeck::platform
