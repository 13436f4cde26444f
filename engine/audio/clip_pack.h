// SPDX-License-Identifier: MIT
#pragma once
// A person's clip pack: a folder whose files replace made clips by their path. The made clip
// "belt/T01_DJ.wav" is replaced by the pack's belt/T01_DJ.wav or belt/T01_DJ.ogg, in any WAV or
// Ogg Vorbis form the clip loader reads; a pack may replace one clip or all of them.
//
// A pack is outside input. Its files stay inside it: the listing follows no link to a folder,
// and a file that is a symbolic link leading out of the pack (or nowhere), or no regular file (a
// pipe, a device), is refused, with the reason, for `toydeck check` to show. A pack of more than
// kMaxFiles clip files, or with folders nested deeper than kMaxDepth, is not used at all, and
// problem() says so: never a pack cut short in whatever order the disk lists it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace toydeck::audio {

class ClipPack {
 public:
  static constexpr std::size_t kMaxFiles = 4096;
  static constexpr int kMaxDepth = 16;  // folders below the pack's own

  struct File {
    std::string clip;            // the clip it replaces, by path without extension: "belt/T01_DJ"
    std::filesystem::path path;  // the file itself
    std::string refused;         // why it may not be used, or empty
  };

  // The .wav and .ogg files of `folder` at any depth; a folder that is not there is a pack with
  // no files, and one that cannot be read is that too, with problem() saying why.
  static ClipPack open(const std::filesystem::path& folder);

  const std::filesystem::path& folder() const { return folder_; }
  const std::vector<File>& files() const { return files_; }  // by path
  const std::string& problem() const { return problem_; }

  // The usable file replacing the made clip at `relative` ("gun/V01_Sound.wav"), or null.
  const File* replacement(std::string_view relative) const;

 private:
  std::filesystem::path folder_;
  std::vector<File> files_;
  std::string problem_;
};

// The clip a file at `relative` stands for: its path without the extension ("gun/V01_Sound").
std::string clip_key(const std::filesystem::path& relative);

}  // namespace toydeck::audio
