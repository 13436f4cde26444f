// SPDX-License-Identifier: MIT
#pragma once
// House-advert creatives: each promotes one of the app's own scenes with a picture and a line of
// text. They are listed in a small YAML file next to their pictures.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace toydeck::platform {

struct Creative {
  std::string scene;    // the scene the advert promotes, e.g. "Belt"
  std::string text;     // one line shown with the picture
  std::string picture;  // path of an SVG picture, resolved against the creatives file's folder
};

// The usable creatives of `file`. A missing or malformed file yields none, and an entry without
// text or picture, whose picture file does not exist or lies outside the file's folder, or whose
// text is longer than a line, is left out: adverts then fail to load, quietly, instead of taking
// the app down.
//
// `why`, when given, receives what was left out and why, for `check`.
struct CreativeProblem {
  int line = 0;  // 0 where no line is to blame
  std::string message;
  bool whole_file = true;  // the file cannot be used at all, not only one advert in it
};
std::vector<Creative> read_creatives(const std::filesystem::path& file,
                                     std::vector<CreativeProblem>* why = nullptr);
// The same for the text of a creatives file whose pictures are in `folder`.
std::vector<Creative> read_creatives_text(std::string_view yaml,
                                          const std::filesystem::path& folder,
                                          std::vector<CreativeProblem>* why = nullptr);

// Hands out creatives in turn so that successive adverts promote different scenes.
class CreativeRotation {
 public:
  explicit CreativeRotation(std::vector<Creative> creatives) : creatives_(std::move(creatives)) {}

  // The next creative, or nullptr when there is none.
  const Creative* next();

 private:
  std::vector<Creative> creatives_;
  std::size_t next_ = 0;
};

}  // namespace toydeck::platform
