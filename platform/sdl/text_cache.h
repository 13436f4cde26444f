// SPDX-License-Identifier: MIT
#pragma once
// Rendered text, kept as textures by what makes them differ (text, pixel size, wrap width,
// colour, face) so that a steady frame renders no text. Entries unused for a while are dropped,
// so text that changes every frame (a counter) or a resized window does not pile up.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ui.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace toydeck::platform {

class Fonts;

struct TextTexture {
  SDL_Texture* texture = nullptr;  // null: nothing to draw (the text renders to nothing)
  int width = 0, height = 0;
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(&fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // `text` at `pixels` high in `color` (its alpha is left to the caller), centred line by line
  // and wrapped at `wrap_width` pixels (0: only at line breaks).
  const TextTexture& get(std::string_view text, int pixels, int wrap_width, Color color, bool bold);

  // Called once a frame: ages the entries and drops the stale ones now and then.
  void end_frame();

  std::size_t renders() const { return renders_; }  // texts rendered since the start
  std::size_t size() const { return entries_.size(); }

 private:
  struct Key {
    std::string text;
    int pixels, wrap_width;
    std::uint32_t rgb;
    bool bold;
  };
  struct KeyView {
    std::string_view text;
    int pixels, wrap_width;
    std::uint32_t rgb;
    bool bold;
    KeyView(std::string_view t, int p, int w, std::uint32_t c, bool b)
        : text(t), pixels(p), wrap_width(w), rgb(c), bold(b) {}
    KeyView(const Key& k)  // NOLINT: implicit, for the lookups
        : text(k.text), pixels(k.pixels), wrap_width(k.wrap_width), rgb(k.rgb), bold(k.bold) {}
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const;
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(const KeyView& a, const KeyView& b) const {
      return a.pixels == b.pixels && a.wrap_width == b.wrap_width && a.rgb == b.rgb &&
             a.bold == b.bold && a.text == b.text;
    }
  };
  struct Entry {
    TextTexture texture;
    std::uint64_t last_used = 0;
  };

  TextTexture render(const KeyView& key);

  SDL_Renderer* renderer_;
  Fonts* fonts_;
  std::unordered_map<Key, Entry, Hash, Equal> entries_;
  std::uint64_t frame_ = 0;
  std::size_t renders_ = 0;
};

}  // namespace toydeck::platform
