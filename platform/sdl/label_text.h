// SPDX-License-Identifier: MIT
#pragma once
// A label's text as a picture: rendered by the text cache for drawing, and measured by
// `toydeck check` to find text that does not fit its box. Both go through render_label(), so
// what the check measures is what the window draws.
#include <optional>
#include <string>
#include <string_view>

#include <SDL_ttf.h>

namespace toydeck::platform {

class Fonts;

// The text sizes the painter draws, in pixels: smaller text would be a smudge and is left out;
// larger is drawn at this size.
inline constexpr int kSmallestTextPixels = 4;
inline constexpr int kLargestTextPixels = 600;

// `text` at the face's size, centred line by line and wrapped at `wrap_width` pixels (0: only at
// line breaks); null when it renders to nothing or would be a picture past the largest one a
// label may have (a long text in a huge font wrapped into a narrow box).
SDL_Surface* render_label(TTF_Font* font, const std::string& text, SDL_Color color, int wrap_width);

struct LabelSize {
  int width = 0, height = 0;  // the picture render_label() makes
  // What its letters take from top to bottom: every line's spacing but the last's, which takes
  // its font size (the face's room above and below the letters left out).
  int lines_height = 0;
};

// The size render_label() gives `text` at `pixels` high in the regular or bold face; nothing
// when it draws nothing.
std::optional<LabelSize> label_size(Fonts& fonts, std::string_view text, int pixels, int wrap_width,
                                    bool bold);

}  // namespace toydeck::platform
