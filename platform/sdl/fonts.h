// SPDX-License-Identifier: MIT
#pragma once
// The two faces text is drawn in, opened from their files at each pixel size asked for.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace toydeck::platform {

// Debian's fonts-dejavu-core puts them here.
inline const std::filesystem::path kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";
inline constexpr const char* kRegularFontFile = "DejaVuSans.ttf";
inline constexpr const char* kBoldFontFile = "DejaVuSans-Bold.ttf";

class Fonts {
 public:
  // Null and `error` set when a face's file cannot be opened, naming the file and the package.
  static std::unique_ptr<Fonts> open(const std::filesystem::path& folder, std::string& error);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The face at `pixels` high, opened on first use and kept; null if opening failed.
  TTF_Font* get(int pixels, bool bold);

 private:
  Fonts() = default;

  std::filesystem::path regular_, bold_;
  std::vector<std::pair<int, TTF_Font*>> regular_sizes_, bold_sizes_;  // few sizes: a list
};

}  // namespace toydeck::platform
