// SPDX-License-Identifier: MIT
#include "platform/sdl/text_cache.h"

#include <functional>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/sdl/fonts.h"
#include "platform/sdl/label_text.h"

namespace toydeck::platform {

namespace {
// An entry has to be more than 120 frames old at a sweep. One last used in frame 10 is 110 old at
// the sweep of frame 120 and stays, then 170 old at frame 180 and goes.
constexpr std::uint64_t kStaleAfterFrames = 120;  // two seconds at 60 frames a second
constexpr std::uint64_t kSweepEveryFrames = 60;

// Alpha is left out of the key, so a text that fades keeps using one texture.
std::uint32_t rgb_of(Color c) {
  return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | std::uint32_t{c.b};
}
}  // namespace

// Stored keys convert to KeyView as well, so a lookup by view and the stored key hash alike. Each
// step mixes in the hash so far, which makes the order of the parts count.
std::size_t TextCache::Hash::operator()(const KeyView& k) const {
  std::size_t h = std::hash<std::string_view>{}(k.text);
  for (std::size_t part :
       {std::size_t(k.pixels), std::size_t(k.wrap_width), std::size_t(k.rgb), std::size_t(k.bold)})
    h ^= part + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// The cache owns its textures, so it must be destroyed before the SDL renderer they were made
// with.
TextCache::~TextCache() {
  for (auto& [key, entry] : entries_)
    if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
}

// The reference stays good while other texts are added, since the map does not move its elements,
// but only until end_frame drops the entry.
const TextTexture& TextCache::get(std::string_view text, int pixels, int wrap_width, Color color,
                                  bool bold) {
  const KeyView key{text, pixels, wrap_width, rgb_of(color), bold};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    // The string is copied only on a miss; a hit looks up with the caller's view.
    Key owned{std::string(text), pixels, wrap_width, key.rgb, bold};
    // An empty result is stored too, so a text that renders to nothing is not tried again each
    // frame.
    it = entries_.emplace(std::move(owned), Entry{render(key), frame_}).first;
  }
  it->second.last_used = frame_;
  return it->second.texture;
}

TextTexture TextCache::render(const KeyView& key) {
  ++renders_;
  TTF_Font* font = fonts_->get(key.pixels, key.bold);
  const SDL_Color opaque{Uint8(key.rgb >> 16), Uint8(key.rgb >> 8), Uint8(key.rgb), 255};
  SDL_Surface* surface = render_label(font, std::string(key.text), opaque, key.wrap_width);
  if (!surface) return {};
  TextTexture t{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (t.texture) {
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  }
  return t;
}

void TextCache::end_frame() {
  ++frame_;
  if (frame_ % kSweepEveryFrames != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.last_used > kStaleAfterFrames) {
      if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace toydeck::platform
