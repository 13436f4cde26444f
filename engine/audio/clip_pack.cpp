// SPDX-License-Identifier: MIT
#include "engine/audio/clip_pack.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace toydeck::audio {

namespace {

// Lists a folder's .wav and .ogg files and finds which one replaces a given clip. ClipPack::open()
// walks the disk once and files each entry under its clip_key(), with a reason if it is refused;
// replacement() then searches that list without touching the disk. Both sides go through
// clip_key(), so "belt/a.ogg" answers for "belt/a.wav".
bool is_clip_file(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".wav" || extension == ".ogg";
}

// Whether `path` (made canonical) lies inside the canonical folder `root`.
bool inside(const std::filesystem::path& root, const std::filesystem::path& path) {
  // Compares whole path components, not characters: "/packs/ab" is not inside "/packs/a", though
  // its text starts the same.
  const auto [end, _] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return end == root.end();
}

}  // namespace

std::string clip_key(const std::filesystem::path& relative) {
  std::filesystem::path key = relative.lexically_normal();
  key.replace_extension();
  return key.generic_string();
}

ClipPack ClipPack::open(const std::filesystem::path& folder) {
  ClipPack pack;
  pack.folder_ = folder;
  std::error_code error;
  if (!std::filesystem::exists(folder, error)) return pack;
  const std::filesystem::path root = std::filesystem::canonical(folder, error);
  if (error) {
    pack.problem_ = "cannot be read: " + error.message();
    return pack;
  }
  std::filesystem::recursive_directory_iterator entries(
      folder, std::filesystem::directory_options::skip_permission_denied, error);
  for (const std::filesystem::recursive_directory_iterator end; !error && entries != end;
       entries.increment(error)) {
    const std::filesystem::directory_entry& entry = *entries;
    // depth() is 0 for entries directly in the folder, so depths 0 to 15 pass and the first entry
    // at 16, clip or not, drops the pack.
    if (entries.depth() >= kMaxDepth) {
      pack.problem_ = "has folders nested more than " + std::to_string(kMaxDepth) +
                      " deep; the pack is not used";
      pack.files_.clear();
      return pack;
    }
    // An error from is_directory() does not end the walk: increment() sets `error` anew before the
    // loop tests it.
    if (entry.is_directory(error) || !is_clip_file(entry.path())) continue;
    // Exactly kMaxFiles is allowed; this is reached when one more clip file turns up. Refused
    // files count too.
    if (pack.files_.size() == kMaxFiles) {
      pack.problem_ = "has more than " + std::to_string(kMaxFiles) +
                      " clip files; the pack is not used (a pack holds at most " +
                      std::to_string(kMaxFiles) + ")";
      pack.files_.clear();
      return pack;
    }
    File file{clip_key(entry.path().lexically_relative(folder)), entry.path(), {}};
    std::error_code link_error;
    if (entry.is_symlink(link_error)) {
      const std::filesystem::path target = std::filesystem::canonical(entry.path(), link_error);
      if (link_error) {
        file.refused = "a symbolic link that leads nowhere";
      } else if (!inside(root, target)) {
        file.refused = "a symbolic link out of the pack, to " + target.string();
      }
    }
    // A pipe or a device would never end (or block the reader): only plain files are read.
    if (file.refused.empty() && !entry.is_regular_file(link_error)) {
      file.refused = "not a regular file";
    }
    pack.files_.push_back(std::move(file));
  }
  if (error && pack.problem_.empty()) pack.problem_ = "cannot be read: " + error.message();
  // The disk lists files in no fixed order. Sorting settles which wins when two share a key:
  // "a.ogg" comes before "a.wav", and replacement() takes the first usable one.
  std::sort(pack.files_.begin(), pack.files_.end(),
            [](const File& a, const File& b) { return a.path < b.path; });
  return pack;
}

const ClipPack::File* ClipPack::replacement(std::string_view relative) const {
  const std::string key = clip_key(std::filesystem::path(relative));
  for (const File& file : files_) {
    if (file.clip == key && file.refused.empty()) return &file;
  }
  return nullptr;
}

}  // namespace toydeck::audio
