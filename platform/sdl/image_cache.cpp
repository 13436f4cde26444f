// SPDX-License-Identifier: MIT
#include "platform/sdl/image_cache.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include <optional>

#include "ui/picture_size.h"

namespace toydeck::platform {

namespace {

constexpr float kRedrawWhenLargerBy = 1.25f;  // an SVG shown this much larger is drawn again
constexpr int kLargestSide = 4096;

bool is_svg(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

// Drawn at the size it is shown: the SVG's own proportions fitted into the box, at most
// kLargestSide on a side. The size it declares is never rasterised first, so a file that says
// 20000 x 20000 costs what the box holds.
SDL_Surface* load_svg(const std::filesystem::path& file, float box_width, float box_height) {
  const auto side = [](float pixels) {
    return std::isfinite(pixels) && pixels >= 1
               ? int(std::lround(std::min(pixels, float(kLargestSide))))
               : kLargestSide;
  };
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, side(box_width), side(box_height));
  SDL_RWclose(rw);
  return sized;
}

// A raster picture, unless its header declares more pixels than a picture may have.
SDL_Surface* load_raster(const std::filesystem::path& file) {
  if (const std::optional<PictureSize> size = declared_size(file)) {
    if (size->width > kLongestPictureSide || size->height > kLongestPictureSide ||
        size->width * size->height > kMostPicturePixels) {
      IMG_SetError(
          "it declares %ld x %ld pixels, more than a picture may have (%ld pixels, "
          "%ld on a side)",
          size->width, size->height, kMostPicturePixels, kLongestPictureSide);
      return nullptr;
    }
  }
  return IMG_Load(file.c_str());
}

}  // namespace

ImageCache::~ImageCache() {
  for (auto& [key, entry] : entries_)
    if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
}

void ImageCache::forget(std::string_view path) {
  const auto it = entries_.find(path);
  if (it == entries_.end()) return;
  if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
  entries_.erase(it);
}

const ImageTexture& ImageCache::get(std::string_view path, float box_width, float box_height) {
  auto it = entries_.find(path);
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(path), Entry{}).first;
    it->second.svg = is_svg(it->first);
    load(it->first, it->second, box_width, box_height);
  } else if (Entry& e = it->second; e.svg && e.image.texture && !e.at_largest) {
    const float fit = std::min(box_width / e.image.width, box_height / e.image.height);
    if (fit > kRedrawWhenLargerBy) load(it->first, e, box_width, box_height);
  }
  return it->second.image;
}

void ImageCache::load(const std::string& key, Entry& entry, float box_width, float box_height) {
  ++loads_;
  const std::filesystem::path file = folder_.empty() ? std::filesystem::path(key) : folder_ / key;
  SDL_Surface* surface = entry.svg ? load_svg(file, box_width, box_height) : load_raster(file);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (!texture) {
    // A larger redraw that fails keeps the picture it has, and is not tried again.
    entry.at_largest = true;
    if (!entry.image.texture && !entry.broken) {
      entry.broken = true;
      if (report_) report_("cannot show the picture " + file.string() + ": " + IMG_GetError());
    }
    if (surface) SDL_FreeSurface(surface);
    return;
  }
  if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  entry.image = {texture, surface->w, surface->h};
  entry.at_largest = std::max(surface->w, surface->h) >= kLargestSide;
  SDL_FreeSurface(surface);
}

std::string picture_problem(const std::filesystem::path& file) {
  SDL_Surface* surface = is_svg(file) ? load_svg(file, 64, 64) : load_raster(file);
  if (!surface) {
    const char* why = IMG_GetError();
    return why && *why ? why : "it cannot be decoded";
  }
  SDL_FreeSurface(surface);
  return {};
}

}  // namespace toydeck::platform
