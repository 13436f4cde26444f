// SPDX-License-Identifier: MIT
#pragma once
// Picture and clip paths in scene files are outside input: they are relative, they stay inside
// their folder (no absolute paths, no climbing out with "..", no symbolic link leading out), and
// when the loader is asked to, the file must exist.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace toydeck::scene_file {

// `relative` in normal form when it names something inside a folder; else nothing, and `why`.
std::optional<std::filesystem::path> inside_folder(std::string_view relative, std::string& why);

// What a load learnt of the folders below its scenes and clips folders: whether each is a link,
// and, for a folder asked about often, what it holds. A thousand clips in one folder are then one
// read of the folder, not a thousand looks at files (most of them in a folder that has none).
struct FolderLooks {
  // Looked up by a view of a path being put together, without making a string of it.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  template <class T>
  using ByText = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

  ByText<bool> is_link;
  struct Folder {
    int asked = 0;  // files looked up in it, until it is read
    bool read = false;
    ByText<std::filesystem::file_type> entries;  // by name, links not followed
  };
  ByText<Folder> folders;
};

// Empty when `relative` is a regular file inside `folder` (without leaving it through a link),
// else why not. `looks`, when given, keeps what was learnt of the folders on the way.
std::string missing_file(const std::filesystem::path& folder, const std::filesystem::path& relative,
                         FolderLooks* looks = nullptr);
// The same over several folders: empty when one of them holds the file.
std::string missing_file(const std::vector<std::filesystem::path>& folders,
                         const std::filesystem::path& relative, FolderLooks* looks = nullptr);
// The same for a clip, under any of its names (audio::clip_file_names): "belt/x.wav" is there
// when a folder holds belt/x.wav or belt/x.ogg; else why not (for the .ogg when there is one).
std::string missing_clip(const std::vector<std::filesystem::path>& folders,
                         const std::filesystem::path& relative, FolderLooks* looks = nullptr);

// The file of one of `folders` whose path is `relative` but for letter case ("Pictures/Belt.svg"
// for "pictures/belt.svg"), relative, with '/'; "" when there is none. Only for a file found
// missing: it reads the folders on the way.
std::string same_but_case(const std::vector<std::filesystem::path>& folders,
                          const std::filesystem::path& relative);

}  // namespace toydeck::scene_file
