// SPDX-License-Identifier: MIT
#pragma once
// Drawing primitives in layout units onto an SDL renderer: filled and rounded rects, circles,
// thick lines, text and pictures. It converts to pixels through the frame's viewport and keeps
// the text cache. Shapes are filled as rows of pixel spans: SDL's software renderer allocates
// for every triangle it fills, not for rects, and the span buffer is reused, so a steady frame
// allocates nothing.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/ui.h"
#include "platform/sdl/image_cache.h"
#include "platform/sdl/text_cache.h"
#include "ui/layout.h"
#include "ui/viewport.h"

namespace toydeck::platform {

class Fonts;

class Painter {
 public:
  Painter(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), text_(renderer, fonts) {}

  SDL_Renderer* renderer() const { return renderer_; }
  const Viewport& viewport() const { return viewport_; }
  TextCache& text_cache() { return text_; }

  // Fits the layout to the output's size as it is now (begin does it too).
  void fit_output();
  // Starts a frame on the whole output: clears it to `border`, then keeps drawing inside the
  // layout's area, which starts as `background`.
  void begin(Color border, Color background);
  // Starts drawing again over part of the frame on screen only: `pixels` (within the layout's
  // area) is cleared to `background` and nothing outside it is touched.
  void begin_area(Color background, const SDL_Rect& pixels);
  // The layout's area in whole pixels.
  SDL_Rect area() const;
  void end();

  void fill(const LayoutRect& r, Color c, float corner_radius = 0);
  void circle(Vec2 centre, float radius, Color c);
  void line(Vec2 from, Vec2 to, float thickness, Color c);
  void outline(const LayoutRect& r, float thickness, Color c);

  // Text centred in `r`, wrapped to its width; `scale` is the object's, by which the text is
  // drawn smaller or larger than `font_size` layout units.
  void text(const LayoutRect& r, std::string_view text, float font_size, Color c, bool bold,
            Vec2 scale = {1, 1});
  // Where that text lands, in pixels (it may run over `r`); empty when it draws nothing.
  std::optional<LayoutRect> text_pixels(const LayoutRect& r, std::string_view text, float font_size,
                                        Color c, bool bold, Vec2 scale = {1, 1});

  // One line of text starting at `left_top`, not wrapped, cut at `max_width` layout units: for
  // tool panels such as the inspector.
  void text_line(Vec2 left_top, float max_width, std::string_view text, float font_size, Color c,
                 bool bold = false);

  // The picture fitted into `r`, keeping its proportions; `shade` darkens it (255: as it is).
  // False when it cannot be shown: the caller draws a placeholder.
  bool picture(ImageCache& images, const LayoutRect& r, std::string_view path, Vec2 scale,
               std::uint8_t alpha, std::uint8_t shade = 255);
  // What stands in for a picture that cannot be shown.
  void placeholder(const LayoutRect& r);

 private:
  void fill_rounded_pixels(const SDL_FRect& r, float radius, SDL_Color c);
  void fill_convex_pixels(const SDL_FPoint* corners, int count, SDL_Color c);
  void set_fill_colour(SDL_Color c);
  void fill_spans(SDL_Color c);
  // `texture` of `width` x `height` pixels stretched over `dst`, of which only the part near the
  // drawing area is drawn: a picture scaled a million times costs what the screen shows.
  void copy(SDL_Texture* texture, int width, int height, const SDL_FRect& dst);
  const TextTexture* placed_text(const LayoutRect& r, std::string_view text, float font_size,
                                 Color c, bool bold, Vec2 scale, SDL_FRect& dst);

  SDL_Renderer* renderer_;
  Viewport viewport_;
  TextCache text_;
  std::vector<SDL_FRect> spans_;
};

}  // namespace toydeck::platform
