// SPDX-License-Identifier: MIT
#pragma once
// Pictures, kept as textures by their path. PNG (and whatever else the image library reads) is
// loaded once; SVG is drawn at the size it is shown, and again larger when it is shown larger
// (a bigger window), never smaller. A picture that is missing or broken is reported once and
// remembered as broken: the caller draws a placeholder.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace toydeck::platform {

struct ImageTexture {
  SDL_Texture* texture = nullptr;  // null: broken
  int width = 0, height = 0;       // the picture's own proportions, in pixels as drawn
};

class ImageCache {
 public:
  using Report = std::function<void(const std::string&)>;

  // Paths are taken relative to `folder` (an empty folder leaves them as they are).
  ImageCache(SDL_Renderer* renderer, std::filesystem::path folder, Report report)
      : renderer_(renderer), folder_(std::move(folder)), report_(std::move(report)) {}
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // The picture at `path`, for showing it fitted into `box_width` x `box_height` pixels.
  const ImageTexture& get(std::string_view path, float box_width, float box_height);

  // Lets go of the picture at `path` (its file changed): the next get() reads it again.
  void forget(std::string_view path);

  std::size_t loads() const { return loads_; }  // files read since the start

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Entry {
    ImageTexture image;
    bool svg = false;
    bool broken = false;
    bool at_largest = false;  // an SVG that is not drawn larger again
  };

  void load(const std::string& key, Entry& entry, float box_width, float box_height);

  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  Report report_;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
  std::size_t loads_ = 0;
};

// Why the file is not a picture the renderer can show (the decoder's reason), or "" when it is.
// Decodes it in full, as drawing would; for checking content ahead of time.
std::string picture_problem(const std::filesystem::path& file);

}  // namespace toydeck::platform
