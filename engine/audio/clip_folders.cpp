// SPDX-License-Identifier: MIT
#include "engine/audio/clip_folders.h"

namespace toydeck::audio {

std::vector<std::filesystem::path> clip_folders(const std::filesystem::path& scenes_folder,
                                                const std::filesystem::path& made) {
  return {scenes_folder / "clips", made.empty() ? scenes_folder : made};
}

std::filesystem::path clip_file(const std::vector<std::filesystem::path>& folders,
                                const std::filesystem::path& relative) {
  std::error_code error;
  for (const std::filesystem::path& folder : folders)
    if (std::filesystem::is_regular_file(folder / relative, error)) return folder / relative;
  return folders.empty() ? relative : folders.back() / relative;
}

std::vector<std::filesystem::path> clip_candidates(
    const std::vector<ClipPack>& packs, const std::vector<std::filesystem::path>& folders,
    const std::filesystem::path& relative) {
  std::vector<std::filesystem::path> files;
  for (const ClipPack& pack : packs)
    if (const ClipPack::File* file = pack.replacement(relative.generic_string()))
      files.push_back(file->path);
  files.push_back(clip_file(folders, relative));
  return files;
}

}  // namespace toydeck::audio
