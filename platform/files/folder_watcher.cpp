// SPDX-License-Identifier: MIT
#include "platform/files/folder_watcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <system_error>

namespace toydeck::platform {

namespace {
// Collects file changes in `pending_` and releases each one once its file has been quiet. The
// constructor settles the mode: an inotify descriptor or, when there is none, repeated scans
// compared with `stamps_`. Both modes note a changed file in `pending_` with the time of its
// latest change. `settled` drives them: it first gathers what is new, then hands out and forgets
// what is old enough.
constexpr std::chrono::milliseconds kPollEvery{100};
constexpr std::uint32_t kEvents =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB;
}  // namespace

FolderWatcher::FolderWatcher(std::vector<std::filesystem::path> folders, bool force_polling)
    : folders_(std::move(folders)) {
  // Non-blocking, because `read_events` reads on the caller's thread until the queue is empty. A
  // failure leaves -1, which `polling` takes as the other mode.
  if (!force_polling) inotify_fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_fd_ >= 0) {
    for (const auto& f : folders_) watch_tree(f);
  } else {
    // The baseline for the first comparison, so files already present at the start are not
    // reported.
    stamps_ = scan();
  }
}

FolderWatcher::~FolderWatcher() {
  if (inotify_fd_ >= 0) close(inotify_fd_);
}

void FolderWatcher::watch_tree(const std::filesystem::path& folder,
                               std::optional<Clock::time_point> now) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  // Each folder is watched before it is listed, so a file made meanwhile is seen one way or the
  // other (twice at worst, which the settle time folds into one change).
  int wd = inotify_add_watch(inotify_fd_, folder.c_str(), kEvents);
  if (wd >= 0) watched_[wd] = folder;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // A separate code, so that a failed type check on one entry does not end the walk, which stops
    // on `ec`.
    std::error_code kind;
    if (it->is_directory(kind)) {
      int sub = inotify_add_watch(inotify_fd_, it->path().c_str(), kEvents);
      if (sub >= 0) watched_[sub] = it->path();
    } else if (now) {
      pending_[it->path()] = *now;
    }
  }
}

void FolderWatcher::rewatch_missing_folders(Clock::time_point now) {
  if (now - last_poll_ < kPollEvery) return;
  last_poll_ = now;
  for (const auto& folder : folders_) {
    bool watched = std::any_of(watched_.begin(), watched_.end(),
                               [&](const auto& entry) { return entry.second == folder; });
    if (!watched) watch_tree(folder, now);
  }
}

void FolderWatcher::read_events(Clock::time_point now) {
  alignas(inotify_event) std::array<char, 16 * 1024> buffer;
  for (;;) {
    ssize_t n = read(inotify_fd_, buffer.data(), buffer.size());
    if (n <= 0) return;  // EAGAIN: nothing more for now
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer.data() + at);
      // Records vary in length: `len` bytes of name follow the header, so a 16-byte header with
      // `len` 16 puts the next record 32 bytes on.
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      // Tested before the lookup below, since an overflow record belongs to no watch (its `wd` is
      // -1).
      if ((e->mask & IN_Q_OVERFLOW) != 0) {
        // Events were dropped: count everything as changed (one reload follows) and watch
        // whatever folders appeared unseen.
        for (const auto& [file, stamp] : scan()) pending_[file] = now;
        for (const auto& f : folders_) watch_tree(f);
        continue;
      }
      if ((e->mask & IN_IGNORED) != 0) {  // the folder is gone (deleted, or moved away)
        watched_.erase(e->wd);
        continue;
      }
      auto folder = watched_.find(e->wd);
      // An event without a name is about the watched folder itself, not a file in it.
      if (folder == watched_.end() || e->len == 0) continue;
      std::filesystem::path file = folder->second / e->name;
      if ((e->mask & IN_ISDIR) != 0) {
        if ((e->mask & (IN_CREATE | IN_MOVED_TO)) != 0) watch_tree(file, now);
        continue;
      }
      pending_[file] = now;
    }
  }
}

std::map<std::filesystem::path, FolderWatcher::Stamp> FolderWatcher::scan() const {
  std::map<std::filesystem::path, Stamp> out;
  std::error_code ec;
  for (const auto& folder : folders_) {
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      Stamp s{it->last_write_time(ec), it->file_size(ec)};
      if (!ec) out[it->path()] = s;
    }
    ec.clear();
  }
  return out;
}

void FolderWatcher::poll(Clock::time_point now) {
  if (now - last_poll_ < kPollEvery) return;
  last_poll_ = now;
  auto fresh = scan();
  for (const auto& [file, stamp] : fresh) {
    auto old = stamps_.find(file);
    // Any difference counts, not only a later time, so an older file put in place of a newer one
    // is noticed too.
    if (old == stamps_.end() || !(old->second == stamp)) pending_[file] = now;
  }
  for (const auto& [file, stamp] : stamps_)
    if (!fresh.count(file)) pending_[file] = now;
  stamps_ = std::move(fresh);
}

std::vector<std::filesystem::path> FolderWatcher::settled(Clock::time_point now) {
  if (polling()) {
    poll(now);
  } else {
    read_events(now);
    rewatch_missing_folders(now);
  }
  std::vector<std::filesystem::path> out;
  for (auto it = pending_.begin(); it != pending_.end();) {
    // Every new change overwrites the stored time and so restarts the wait: changes noted at 0 and
    // 40 ms come out once, at the first call from 100 ms on.
    if (now - it->second >= kSettle) {
      out.push_back(it->first);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  return out;
}

}  // namespace toydeck::platform
