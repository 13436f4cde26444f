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
std::vector<Creative> read_creatives(const std::filesystem::path& file);
// The same for the text of a creatives file whose pictures are in `folder`.
std::vector<Creative> read_creatives_text(std::string_view yaml,
                                          const std::filesystem::path& folder);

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
