// SPDX-License-Identifier: MIT
#include "engine/audio/clip_folders.h"

namespace toydeck::audio {

// Works out which file a clip's relative path stands for. Pack replacements come first, in pack
// order, then the one file found by searching the folders in the order given here.
std::vector<std::filesystem::path> clip_folders(const std::filesystem::path& scenes_folder,
                                                const std::filesystem::path& made) {
  return {scenes_folder / "clips", made.empty() ? scenes_folder : made};
}

std::vector<std::filesystem::path> clip_file_names(const std::filesystem::path& relative) {
  std::vector<std::filesystem::path> names{relative};
  // A .wav path may be met by an .ogg of the same name; other extensions stand only for
  // themselves.
  if (relative.extension() == ".wav")
    names.push_back(std::filesystem::path(relative).replace_extension(".ogg"));
  return names;
}

std::filesystem::path clip_file(const std::vector<std::filesystem::path>& folders,
                                const std::filesystem::path& relative) {
  // With an error code, a folder that cannot be read counts as a miss instead of throwing.
  std::error_code error;
  const std::vector<std::filesystem::path> names = clip_file_names(relative);
  for (const std::filesystem::path& folder : folders)
    for (const std::filesystem::path& name : names)
      if (std::filesystem::is_regular_file(folder / name, error)) return folder / name;
  // Nothing was found, so the caller gets a path in the last folder.
  return folders.empty() ? relative : folders.back() / relative;
}

std::vector<std::filesystem::path> clip_candidates(
    const std::vector<ClipPack>& packs, const std::vector<std::filesystem::path>& folders,
    const std::filesystem::path& relative) {
  std::vector<std::filesystem::path> files;
  for (const ClipPack& pack : packs)
    if (const ClipPack::File* file = pack.replacement(relative.generic_string()))
      files.push_back(file->path);
  // Added even when no such file exists, so the list is never empty.
  files.push_back(clip_file(folders, relative));
  return files;
}

}  // namespace toydeck::audio
