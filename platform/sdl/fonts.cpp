// SPDX-License-Identifier: MIT
#include "platform/sdl/fonts.h"

#include <SDL_ttf.h>

namespace toydeck::platform {

// Checks both font files up front, then opens a face per pixel size on demand. open() runs before
// any get(), and the destructor closes each kept font before giving up its hold on the library, so
// pointers from get() must not outlive the object.
std::unique_ptr<Fonts> Fonts::open(const std::filesystem::path& folder, std::string& error) {
  // Counted: every Fonts holds the library open until it goes.
  if (TTF_Init() != 0) {
    error = std::string("cannot start the font library: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<Fonts> fonts(new Fonts);
  fonts->regular_ = folder / kRegularFontFile;
  fonts->bold_ = folder / kBoldFontFile;
  for (const auto& file : {fonts->regular_, fonts->bold_}) {
    TTF_Font* probe = TTF_OpenFont(file.c_str(), 12);
    if (!probe) {
      error = "cannot open the font " + file.string() + " (" + TTF_GetError() +
              "); install the fonts-dejavu-core package";
      // Dropping `fonts` here runs the destructor, which balances the TTF_Init() above.
      return nullptr;
    }
    TTF_CloseFont(probe);
  }
  return fonts;
}

Fonts::~Fonts() {
  for (auto* sizes : {&regular_sizes_, &bold_sizes_})
    for (auto& [pixels, font] : *sizes)
      if (font) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* Fonts::get(int pixels, bool bold) {
  auto& sizes = bold ? bold_sizes_ : regular_sizes_;
  for (auto& [p, font] : sizes)
    if (p == pixels) return font;
  TTF_Font* font = TTF_OpenFont((bold ? bold_ : regular_).c_str(), pixels);
  if (font) TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
  // A failed open is kept as null too, so later calls for that size return null without touching
  // the file again.
  sizes.emplace_back(pixels, font);
  return font;
}

}  // namespace toydeck::platform
