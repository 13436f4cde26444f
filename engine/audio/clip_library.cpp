// SPDX-License-Identifier: MIT
#include "engine/audio/clip_library.h"

#include <algorithm>
#include <utility>

#include "engine/audio/clip_folders.h"

namespace toydeck::audio {

// Turns a scene's clip path into a decoded clip shared through a cache. load() asks cached()
// first; on a miss it runs read(), passes on the reports and stores the outcome, null included, so
// a failure is remembered. read() never touches the cache, and packs_mutex_ guards the pack list
// and byte counts it shares with forget() and drop_unused(). Paths are first judged here by their
// text alone: "a/../b.wav" becomes "b.wav", "../b.wav" is refused.
std::optional<std::filesystem::path> path_inside_folder(std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
  const std::filesystem::path path(relative);
  if (path.has_root_name() || path.has_root_directory()) return std::nullopt;
  std::filesystem::path normal = path.lexically_normal();
  if (normal.empty() || normal == "." || *normal.begin() == "..") return std::nullopt;
  return normal;
}

ClipLibrary::ClipLibrary(std::vector<std::filesystem::path> folders, ClipReport report,
                         std::vector<ClipPack> packs)
    : folders_(std::move(folders)), report_(std::move(report)), packs_(std::move(packs)) {
  // read() calls folders_.back(), so the list must never be empty; an empty path leaves clip names
  // relative to the working directory.
  if (folders_.empty()) folders_.emplace_back();
}

ClipLibrary::Reading ClipLibrary::read(std::string_view relative) const {
  Reading out;
  const std::optional<std::filesystem::path> inside = path_inside_folder(relative);
  if (!inside) {
    out.reports.push_back("clip '" + std::string(relative) +
                          "' refused: the path must stay inside " + folders_.back().string());
    return out;
  }
  std::vector<std::filesystem::path> files;
  std::uint64_t pack_left = pack_budget_;
  const std::string key = clip_key(*inside);
  {
    // Held only while listing and counting: decoding below can be slow and must not block forget()
    // on the frame thread.
    const std::lock_guard lock(packs_mutex_);
    files = clip_candidates(packs_, folders_, *inside);
    // The clip's own earlier bytes are left out, so a reload is not charged twice. min() stops the
    // unsigned count wrapping: a budget of 100 less 70 and 50 gives 30, then 0.
    for (const auto& [clip, bytes] : pack_decoded_)
      if (clip != key) pack_left -= std::min(pack_left, bytes);
  }
  // The last candidate is the folders' own clip, handled after the loop because its failure means
  // silence.
  for (std::size_t i = 0; i + 1 < files.size(); ++i) {
    ClipDecoding from_pack = load_clip_file(files[i], std::min(kMostDecodedClip, pack_left));
    if (from_pack.clip) {
      const std::lock_guard lock(packs_mutex_);
      pack_decoded_[key] = from_pack.decoded_bytes;
      out.clip = std::move(from_pack.clip);
      return out;
    }
    if (from_pack.over_budget && pack_left < kMostDecodedClip)
      from_pack.error += pack_budget_left(pack_budget_);
    out.reports.push_back("clip pack file '" + files[i].string() +
                          "' cannot be loaded: " + from_pack.error + "; the scene's own clip '" +
                          inside->string() + "' plays instead");
  }
  ClipDecoding decoded = load_clip_file(files.back());
  if (!decoded.clip) {
    out.reports.push_back("clip '" + inside->string() + "' cannot be loaded from " +
                          files.back().parent_path().string() + ": " + decoded.error +
                          "; its sound sources stay silent");
  }
  out.clip = std::move(decoded.clip);
  return out;
}

std::optional<std::shared_ptr<const Clip>> ClipLibrary::cached(std::string_view relative) const {
  const std::optional<std::filesystem::path> inside = path_inside_folder(relative);
  if (!inside) return std::nullopt;
  const auto it = cache_.find(inside->string());
  if (it == cache_.end()) return std::nullopt;
  return it->second;
}

void ClipLibrary::store(std::string_view relative, std::shared_ptr<const Clip> clip) {
  // A refused path is never cached, so load() reports it on each call.
  if (const std::optional<std::filesystem::path> inside = path_inside_folder(relative))
    cache_[inside->string()] = std::move(clip);
}

std::shared_ptr<const Clip> ClipLibrary::load(std::string_view relative) {
  if (auto hit = cached(relative)) return *hit;
  Reading reading = read(relative);
  if (report_)
    for (const std::string& line : reading.reports) report_(line);
  store(relative, reading.clip);
  return reading.clip;
}

void ClipLibrary::forget(std::string_view relative) {
  const std::optional<std::filesystem::path> inside = path_inside_folder(relative);
  if (!inside) return;
  const std::string key = clip_key(*inside);
  // Cache keys keep their extension, so "belt/a.wav" and "belt/a.ogg" may both be held; comparing
  // by clip_key() drops both.
  std::erase_if(cache_, [&](const auto& entry) { return clip_key(entry.first) == key; });
  std::vector<ClipPack> listed;
  // The folders are walked before the lock is taken, so read() waits only for the swap.
  for (const ClipPack& pack : packs_) listed.push_back(ClipPack::open(pack.folder()));
  const std::lock_guard lock(packs_mutex_);
  packs_ = std::move(listed);
  pack_decoded_.erase(key);
}

void ClipLibrary::drop_unused() {
  // A count of 1 is the cache's own reference; a remembered failure is null, counts 0, and goes
  // too.
  std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() <= 1; });
  // A pack clip dropped no longer counts against the pack's budget.
  const std::lock_guard lock(packs_mutex_);
  std::erase_if(pack_decoded_, [&](const auto& entry) {
    return std::none_of(cache_.begin(), cache_.end(), [&](const auto& kept) {
      return kept.second && clip_key(kept.first) == entry.first;
    });
  });
}

}  // namespace toydeck::audio
