// SPDX-License-Identifier: MIT
#include "engine/scene_file/asset_paths.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <system_error>

#include "engine/audio/clip_folders.h"
#include "engine/regular_file.h"

namespace toydeck::scene_file {

std::optional<std::filesystem::path> inside_folder(std::string_view relative, std::string& why) {
  if (relative.empty()) {
    why = "the path is empty";
    return std::nullopt;
  }
  if (relative.find('\0') != std::string_view::npos ||
      relative.find('\\') != std::string_view::npos) {
    why = "the path holds a NUL or a backslash; write it with '/'";
    return std::nullopt;
  }
  std::filesystem::path p(relative);
  if (p.has_root_path()) {
    why = "absolute paths are refused: write it relative to its folder";
    return std::nullopt;
  }
  // Folding is done on the text alone, so a climb that escapes ends up in front: "a/../b.png"
  // becomes "b.png" and passes, "a/../../b.png" becomes "../b.png" and is refused, and "a/.."
  // becomes "." and is refused.
  std::filesystem::path normal = p.lexically_normal();
  if (normal.empty() || normal == "." || *normal.begin() == "..") {
    why = "the path leaves its folder";
    return std::nullopt;
  }
  return normal;
}

namespace {

// A folder is read whole once this many of its files were asked about in a load: fewer are
// cheaper looked at one by one.
constexpr int kLooksBeforeReading = 8;

// The entries of `folder` by name, with their types as the folder gives them (links not
// followed); empty when it cannot be read. An entry of unknown type is looked at itself.
void read_folder(const std::filesystem::path& folder, FolderLooks::Folder& out) {
  out.read = true;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    std::filesystem::file_type type = std::filesystem::file_type::unknown;
    switch (e->d_type) {
      case DT_REG:
        type = std::filesystem::file_type::regular;
        break;
      case DT_LNK:
        type = std::filesystem::file_type::symlink;
        break;
      case DT_DIR:
        type = std::filesystem::file_type::directory;
        break;
      case DT_FIFO:  // the rest are no files either, each said to be what it is
        type = std::filesystem::file_type::fifo;
        break;
      case DT_CHR:
        type = std::filesystem::file_type::character;
        break;
      case DT_BLK:
        type = std::filesystem::file_type::block;
        break;
      case DT_SOCK:
        type = std::filesystem::file_type::socket;
        break;
      default:
        break;
    }
    if (e->d_type == DT_UNKNOWN) {
      std::error_code ec;
      type = std::filesystem::symlink_status(folder / e->d_name, ec).type();
    }
    out.entries.emplace(e->d_name, type);
  }
  ::closedir(dir);
}

// What the file at `full` is, links not followed: from its folder's listing once the load has
// read it. `full` is the folder's path, '/', and the file's name.
std::filesystem::file_type own_type(const std::string& full, FolderLooks* looks) {
  std::error_code ec;
  if (!looks) return std::filesystem::symlink_status(full, ec).type();
  const std::size_t slash = full.rfind('/');
  const std::string_view parent = std::string_view(full).substr(0, slash);
  auto found = looks->folders.find(parent);
  if (found == looks->folders.end())
    found = looks->folders.emplace(parent, FolderLooks::Folder{}).first;
  FolderLooks::Folder& folder = found->second;
  if (!folder.read && ++folder.asked >= kLooksBeforeReading)
    read_folder(std::filesystem::path(parent), folder);
  if (!folder.read) return std::filesystem::symlink_status(full, ec).type();
  auto entry = folder.entries.find(std::string_view(full).substr(slash + 1));
  return entry == folder.entries.end() ? std::filesystem::file_type::not_found : entry->second;
}

// Compares whole parts, not characters, so "/data/art2" does not count as starting with
// "/data/art".
bool starts_with(const std::filesystem::path& path, const std::filesystem::path& prefix) {
  auto p = path.begin();
  for (auto q = prefix.begin(); q != prefix.end(); ++q, ++p)
    if (p == path.end() || *p != *q) return false;
  return true;
}
}  // namespace

std::string missing_file(const std::filesystem::path& folder, const std::filesystem::path& relative,
                         FolderLooks* looks) {
  std::error_code ec;
  // The path as text: a load looks up a thousand of them, and path arithmetic allocates at
  // every step. `relative` is in normal form, its parts separated by '/'.
  const std::string& base = folder.native();
  const std::string& rest = relative.native();
  std::string full = base;
  if (full.empty() || full.back() != '/') full += '/';
  const std::size_t below = full.size();
  full += rest;
  // One look at the file itself tells a regular file from a link (followed below) or nothing.
  const std::filesystem::file_type own = own_type(full, looks);
  const bool link = own == std::filesystem::file_type::symlink;
  if (own != std::filesystem::file_type::regular) {
    // A folder or a pipe by that name is there, but is no file to read: say so.
    const std::filesystem::file_type target = link ? std::filesystem::status(full, ec).type() : own;
    if (target == std::filesystem::file_type::not_found ||
        target == std::filesystem::file_type::none)
      return "no such file in " + folder.string();
    if (target != std::filesystem::file_type::regular)
      return "not a regular file (" + kind_of_file(target) + ") in " + folder.string();
  }
  // Without a link or a ".." below the folder the file is inside it: the real paths (a readlink
  // for each part of both, the most of a cold load's system calls) are worked out only then.
  bool plain = !link;
  for (std::size_t start = 0; plain;) {
    const std::size_t end = rest.find('/', start);
    const std::string_view part = std::string_view(rest).substr(start, end - start);
    if (part == "..") plain = false;
    if (!plain || end == std::string::npos) break;  // the file itself is looked at
    const std::string_view at = std::string_view(full).substr(0, below + end);
    if (!looks) {
      plain = !std::filesystem::is_symlink(std::filesystem::path(at), ec);
    } else {
      auto known = looks->is_link.find(at);
      if (known == looks->is_link.end())
        known =
            looks->is_link.emplace(at, std::filesystem::is_symlink(std::filesystem::path(at), ec))
                .first;
      plain = !known->second;
    }
    start = end + 1;
  }
  if (plain) return {};
  std::filesystem::path real = std::filesystem::canonical(full, ec);
  std::filesystem::path real_folder = std::filesystem::canonical(folder, ec);
  if (ec || !starts_with(real, real_folder)) return "the file lies outside " + folder.string();
  return {};
}

std::string missing_file(const std::vector<std::filesystem::path>& folders,
                         const std::filesystem::path& relative, FolderLooks* looks) {
  std::string why;
  for (const std::filesystem::path& folder : folders) {
    std::string missing = missing_file(folder, relative, looks);
    if (missing.empty()) return {};
    if (!why.empty()) why += "; ";
    why += missing;
  }
  return why;
}

std::string missing_clip(const std::vector<std::filesystem::path>& folders,
                         const std::filesystem::path& relative, FolderLooks* looks) {
  std::string why = missing_file(folders, relative, looks);
  if (why.empty()) return {};
  const std::vector<std::filesystem::path> names = audio::clip_file_names(relative);
  for (std::size_t i = 1; i < names.size(); ++i) {
    std::string other = missing_file(folders, names[i], looks);
    if (other.empty()) return {};
    // The other form is there but refused (a link out of the folder): that is the reason to give.
    std::error_code ec;
    for (const std::filesystem::path& folder : folders)
      if (std::filesystem::is_regular_file(folder / names[i], ec)) return other;
  }
  return why;
}

namespace {
bool equal_but_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

std::string same_but_case(const std::vector<std::filesystem::path>& folders,
                          const std::filesystem::path& relative) {
  constexpr int kMostEntries = 4096;  // looked at in one folder
  for (const std::filesystem::path& folder : folders) {
    std::filesystem::path at = folder, found;
    bool whole = true;
    for (const std::filesystem::path& part : relative) {
      std::error_code ec;
      std::filesystem::path next;
      int seen = 0;
      for (std::filesystem::directory_iterator it(at, ec), end;
           !ec && it != end && seen < kMostEntries; it.increment(ec), ++seen)
        if (equal_but_case(it->path().filename().string(), part.string())) {
          next = it->path().filename();
          break;
        }
      if (next.empty()) {
        whole = false;
        break;
      }
      at /= next;
      found /= next;
    }
    std::error_code ec;
    if (whole && found != relative && std::filesystem::is_regular_file(at, ec))
      return found.generic_string();
  }
  return {};
}

}  // namespace toydeck::scene_file
