/*
 * Loads pictures on first use and keeps them as textures by path, failures included. Raster
 * pictures are loaded once; an SVG is drawn to fit the box it is shown in, and again when a later
 * box is clearly larger. get() decides whether a load is needed, and load() replaces the entry's
 * texture only once the new one exists.
 */
#include "platform/video/image_cache.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

namespace toydeck::platform {

namespace {

constexpr float kRedrawWhenLargerBy = 1.25f;  // an SVG shown this much larger is drawn again
constexpr int kLargestSide = 4096;

// The extension is compared in lower case, so ".SVG" counts too. The unsigned char matters:
// std::tolower is undefined for negative values.
bool is_svg(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

// The SVG's own size fitted into the box, keeping its proportions.
SDL_Surface* load_svg(const std::filesystem::path& file, float box_width, float box_height) {
  // Loaded first just to learn its proportions; without a usable box this picture is the result.
  SDL_Surface* natural = IMG_Load(file.c_str());
  if (!natural || box_width <= 0 || box_height <= 0) return natural;
  // The tighter side decides: 100x50 in a 400x400 box gives min(4, 8) = 4, so 400x200. The clamp
  // below keeps a very thin picture at least one pixel high or wide.
  const float fit = std::min(box_width / natural->w, box_height / natural->h);
  const float w = std::clamp(natural->w * fit, 1.0f, float(kLargestSide));
  const float h = std::clamp(natural->h * fit, 1.0f, float(kLargestSide));
  SDL_FreeSurface(natural);
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, int(std::lround(w)), int(std::lround(h)));
  SDL_RWclose(rw);
  return sized;
}

}  // namespace

ImageCache::~ImageCache() {
  for (auto& [key, entry] : entries_)
    if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
}

const ImageTexture& ImageCache::get(std::string_view path, float box_width, float box_height) {
  auto it = entries_.find(path);
  if (it == entries_.end()) {
    // The entry goes in before the load, so a picture that fails is remembered and not read again
    // on every call.
    it = entries_.emplace(std::string(path), Entry{}).first;
    it->second.svg = is_svg(it->first);
    load(it->first, it->second, box_width, box_height);
  } else if (Entry& e = it->second; e.svg && e.image.texture && !e.at_largest) {
    // A 200x100 texture in a 300x300 box gives min(1.5, 3) = 1.5 and is redrawn; in a 240x240 box
    // it gives 1.2 and is scaled up as it is. A smaller box never causes a redraw.
    const float fit = std::min(box_width / e.image.width, box_height / e.image.height);
    if (fit > kRedrawWhenLargerBy) load(it->first, e, box_width, box_height);
  }
  return it->second.image;
}

void ImageCache::load(const std::string& key, Entry& entry, float box_width, float box_height) {
  ++loads_;
  const std::filesystem::path file = folder_.empty() ? std::filesystem::path(key) : folder_ / key;
  SDL_Surface* surface = entry.svg ? load_svg(file, box_width, box_height) : IMG_Load(file.c_str());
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
  // A redraw destroys the texture handed out before, so callers should not hold on to it past the
  // next get() for the same path.
  if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  entry.image = {texture, surface->w, surface->h};
  // At the size limit a larger box could gain nothing, so get() stops asking.
  entry.at_largest = std::max(surface->w, surface->h) >= kLargestSide;
  SDL_FreeSurface(surface);
}

}  // namespace toydeck::platform
