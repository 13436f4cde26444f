// SPDX-License-Identifier: MIT
#include "platform/sdl/label_text.h"

#include <algorithm>

#include "platform/sdl/fonts.h"

namespace toydeck::platform {

namespace {

// A label whose picture would pass this many pixels is not drawn: a long text in a huge font
// wrapped into a narrow box is a picture taller than any screen, and seconds to make.
constexpr double kMostTextPixels = 16.0 * 1024 * 1024;

bool too_large(TTF_Font* font, const std::string& text, int wrap_width) {
  int width = 0, height = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return false;
  double lines = 1;
  for (char c : text) lines += c == '\n';
  if (wrap_width > 0) lines += double(width) / wrap_width;
  return lines * TTF_FontLineSkip(font) * (wrap_width > 0 ? wrap_width : width) > kMostTextPixels;
}

}  // namespace

SDL_Surface* render_label(TTF_Font* font, const std::string& text, SDL_Color color,
                          int wrap_width) {
  if (!font || text.empty() || too_large(font, text, wrap_width)) return nullptr;
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(wrap_width));
}

std::optional<LabelSize> label_size(Fonts& fonts, std::string_view text, int pixels, int wrap_width,
                                    bool bold) {
  TTF_Font* font = fonts.get(pixels, bold);
  SDL_Surface* surface = render_label(font, std::string(text), {255, 255, 255, 255}, wrap_width);
  if (!surface) return std::nullopt;
  const int room = std::max(0, TTF_FontHeight(font) - pixels);
  const LabelSize size{surface->w, surface->h, surface->h - room};
  SDL_FreeSurface(surface);
  return size;
}

}  // namespace toydeck::platform
