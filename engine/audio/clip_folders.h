// SPDX-License-Identifier: MIT
#pragma once
// Where the clips a scene names are found, first first: the author's own clips in the scene
// folder's `clips/`, then the clips made by the build. One rule for `toydeck check` and for
// playing; a person's clip pack (clip_pack.h) is looked in before both.
#include <filesystem>
#include <vector>

#include "engine/audio/clip_pack.h"

namespace toydeck::audio {

// The folders looked in for the scenes of `scenes_folder` whose made clips are in `made` (the
// scene folder itself when `made` is empty).
std::vector<std::filesystem::path> clip_folders(const std::filesystem::path& scenes_folder,
                                                const std::filesystem::path& made);

// The names the clip at `relative` may have in a folder, in the order tried: as the scene names it,
// then, for a WAV name, the same path ending in ".ogg". An installed copy holds the made clips in
// Ogg Vorbis, a ninth of the size, while scenes and captions keep naming them "belt/T01_DJ.wav".
std::vector<std::filesystem::path> clip_file_names(const std::filesystem::path& relative);

// The file of the clip at `relative` (already known to stay inside its folder): in the first of
// `folders` that holds it under one of its names, else in the last one as named, so a message
// names where it should have been.
std::filesystem::path clip_file(const std::vector<std::filesystem::path>& folders,
                                const std::filesystem::path& relative);

// Every file that may give that clip, in the order tried: the packs' replacements (first pack
// first), then clip_file(folders, relative) last.
std::vector<std::filesystem::path> clip_candidates(
    const std::vector<ClipPack>& packs, const std::vector<std::filesystem::path>& folders,
    const std::filesystem::path& relative);

}  // namespace toydeck::audio
