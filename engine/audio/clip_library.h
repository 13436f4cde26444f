// SPDX-License-Identifier: MIT
#pragma once
// The clips of the clip folders (clip_folders.h: the author's own, then the made ones), loaded on
// first use and shared by every source that names the same path. Paths come from scene content,
// which is outside input: a path that would leave the folder is refused, and a clip that is
// missing or cannot be decoded is reported (naming its path) and leaves its sources silent. Clip
// packs (clip_pack.h), first first, replace clips by path; a pack file that cannot be decoded is
// reported and the folders' own clip plays instead. The clips taken from packs decode to at most
// kMostDecodedPack together; past that, the folders' own clip plays too.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/clip_pack.h"

namespace toydeck::audio {

// Receives one line for each clip that cannot be had; the runtime sends it to its log.
using ClipReport = std::function<void(std::string_view message)>;

// `relative` in its normal form if it names something inside a folder, or nothing if it is
// empty, absolute or climbs out of the folder with "..".
std::optional<std::filesystem::path> path_inside_folder(std::string_view relative);

class ClipLibrary {
 public:
  ClipLibrary(std::vector<std::filesystem::path> folders, ClipReport report,
              std::vector<ClipPack> packs = {});
  ClipLibrary(std::filesystem::path folder, ClipReport report, std::vector<ClipPack> packs = {})
      : ClipLibrary(std::vector{std::move(folder)}, std::move(report), std::move(packs)) {}

  // The clip at `relative` below the folder, or null once the failure has been reported.
  // A path that failed is reported once and not tried again until drop_unused().
  std::shared_ptr<const Clip> load(std::string_view relative);

  // load() in its two halves, for decoding on another thread: read() finds and decodes the clip
  // without the cache (and may run on any thread while the frame thread uses the library),
  // returning what load() would report; store() puts the result in the cache.
  struct Reading {
    std::shared_ptr<const Clip> clip;  // null: failed
    std::vector<std::string> reports;
  };
  Reading read(std::string_view relative) const;
  void store(std::string_view relative, std::shared_ptr<const Clip> clip);
  // Whether load() would answer from the cache, and then with what (null: failed before).
  std::optional<std::shared_ptr<const Clip>> cached(std::string_view relative) const;

  // Forgets the clips that nobody but the library holds, and the failures, so that a scene
  // change frees the clips only the old scene used.
  void drop_unused();
  // A clip file changed, or came, or went (live reload): `relative` is its path below its pack
  // or clip folder, in any of the extensions a clip may have. The clip it stands for is
  // forgotten and the packs listed again, so the next load reads what is there now. Sources
  // already made keep the clip they have.
  void forget(std::string_view relative);

  std::size_t size() const { return cache_.size(); }

  // What the clips taken from packs may decode to together: kMostDecodedPack unless lowered
  // (for a test, which cannot afford a gigabyte of clips).
  void limit_pack_decoding(std::uint64_t bytes) { pack_budget_ = bytes; }

 private:
  std::vector<std::filesystem::path> folders_;
  ClipReport report_;
  mutable std::mutex packs_mutex_;  // read() lists candidates while forget() lists packs again
  std::vector<ClipPack> packs_;
  // The decoded size of each clip taken from a pack, by clip: together within kMostDecodedPack.
  mutable std::unordered_map<std::string, std::uint64_t> pack_decoded_;
  std::uint64_t pack_budget_ = kMostDecodedPack;
  std::unordered_map<std::string, std::shared_ptr<const Clip>> cache_;  // null: failed
};

}  // namespace toydeck::audio
