// SPDX-License-Identifier: MIT
#include "platform/sdl/painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui_limits.h"
#include "platform/sdl/label_text.h"

namespace toydeck::platform {

namespace {

constexpr Color kPlaceholderFill{186, 186, 194, 255};
constexpr Color kPlaceholderInk{96, 96, 110, 255};

SDL_Color sdl(Color c) {
  return {c.r, c.g, c.b, c.a};
}

SDL_FRect pixels(const Viewport& v, const LayoutRect& r) {
  const LayoutRect p = v.to_pixels(r);
  return {p.x, p.y, p.width, p.height};
}

bool finite(const SDL_FRect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// Pixels this far outside the output are never drawn; the renderer turns float pixels into ints,
// so anything farther is cut to here first. Nothing on screen changes.
constexpr float kFarPixels = 1 << 14;

// Where drawing lands: the clip rectangle, or the whole output when there is none.
SDL_Rect drawing_area(SDL_Renderer* renderer) {
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_RenderGetClipRect(renderer, &area);
  } else {
    SDL_GetRendererOutputSize(renderer, &area.w, &area.h);
  }
  return area;
}

// `r` cut to the part that can reach `area` (give or take a pixel), so that a scale of a million
// costs what the screen shows and no pixel count overflows an int.
SDL_FRect near_area(SDL_FRect r, const SDL_Rect& area) {
  const float left = float(area.x) - 2, top = float(area.y) - 2;
  const float right = float(area.x + area.w) + 2, bottom = float(area.y + area.h) + 2;
  if (r.x >= -kFarPixels && r.y >= -kFarPixels && r.x + r.w <= kFarPixels &&
      r.y + r.h <= kFarPixels)
    return r;
  const float x0 = std::clamp(r.x, left, right), y0 = std::clamp(r.y, top, bottom);
  const float x1 = std::clamp(r.x + r.w, left, right), y1 = std::clamp(r.y + r.h, top, bottom);
  return {x0, y0, x1 - x0, y1 - y0};
}

// A texture of `width` x `height` pixels drawn at (sx, sy) times its size, centred in `box`.
// Within a pixel of its own size it is drawn at exactly that size and on whole pixels: sharp,
// and SDL's software renderer allocates for every blended picture it scales.
SDL_FRect centred(const SDL_FRect& box, int width, int height, float sx, float sy) {
  float w = float(width) * sx, h = float(height) * sy;
  const bool own_size = std::fabs(w - float(width)) < 1 && std::fabs(h - float(height)) < 1;
  if (own_size) w = float(width), h = float(height);
  SDL_FRect dst{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
  if (own_size) dst.x = std::round(dst.x), dst.y = std::round(dst.y);
  return dst;
}

}  // namespace

void Painter::fit_output() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  viewport_ = Viewport::fit(w, h);
}

SDL_Rect Painter::area() const {
  return {int(std::lround(viewport_.x)), int(std::lround(viewport_.y)),
          int(std::lround(viewport_.width)), int(std::lround(viewport_.height))};
}

void Painter::begin_area(Color background, const SDL_Rect& pixels) {
  fit_output();
  SDL_RenderSetClipRect(renderer_, &pixels);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderFillRect(renderer_, &pixels);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::begin(Color border, Color background) {
  fit_output();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, border.r, border.g, border.b, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect area = this->area();
  SDL_RenderSetClipRect(renderer_, &area);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderFillRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::end() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  text_.end_frame();
}

void Painter::fill(const LayoutRect& r, Color c, float corner_radius) {
  if (!(r.width > 0 && r.height > 0) || c.a == 0) return;
  const SDL_FRect p = pixels(viewport_, r);
  if (!finite(p)) return;
  const float radius = corner_radius * viewport_.scale;
  fill_rounded_pixels(p, radius >= 0 ? radius : 0, sdl(c));
}

void Painter::circle(Vec2 centre, float radius, Color c) {
  fill({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, c, radius);
}

void Painter::outline(const LayoutRect& r, float t, Color c) {
  fill({r.x, r.y, r.width, t}, c);
  fill({r.x, r.bottom() - t, r.width, t}, c);
  fill({r.x, r.y + t, t, r.height - 2 * t}, c);
  fill({r.right() - t, r.y + t, t, r.height - 2 * t}, c);
}

void Painter::line(Vec2 from, Vec2 to, float thickness, Color c) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::hypot(dx, dy);
  if (length <= 0 || c.a == 0) return;
  const float s = viewport_.scale;
  const float nx = -dy / length * thickness / 2 * s, ny = dx / length * thickness / 2 * s;
  const float ax = viewport_.x + from.x * s, ay = viewport_.y + from.y * s;
  const float bx = viewport_.x + to.x * s, by = viewport_.y + to.y * s;
  const SDL_FPoint corners[4] = {
      {ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}};
  fill_convex_pixels(corners, 4, sdl(c));
}

void Painter::fill_rounded_pixels(const SDL_FRect& r, float radius, SDL_Color c) {
  // Whole pixels, so that the rows of the corners line up with the pixel grid.
  // Anything at all is at least a pixel: a thin rule does not vanish.
  const double left = std::round(r.x), top = std::round(r.y);
  const double right = std::max(std::round(double(r.x) + r.w), left + 1);
  const double bottom = std::max(std::round(double(r.y) + r.h), top + 1);
  const double height = bottom - top;
  radius = float(std::min<double>(radius, std::min(right - left, height) / 2));
  const SDL_Rect area = drawing_area(renderer_);
  if (radius < 0.75f) {
    const SDL_FRect whole =
        near_area({float(left), float(top), float(right - left), float(height)}, area);
    set_fill_colour(c);
    SDL_RenderFillRectF(renderer_, &whole);
    return;
  }
  // The rows of the top and bottom corners, each as wide as the arcs allow, then the middle;
  // only the rows that can reach the drawing area, so a huge rounded rect costs a screenful.
  const double band = std::min(std::ceil(double(radius)), std::floor(height / 2));
  const auto corner_row = [&](double row, double y) {
    const double dy = std::max(0.0, radius - (row + 0.5));
    const double inset = radius - std::sqrt(std::max(0.0, double(radius) * radius - dy * dy));
    spans_.push_back(
        near_area({float(left + inset), float(y), float(right - left - 2 * inset), 1}, area));
  };
  const double first = std::max(0.0, double(area.y) - 2 - top);
  const double last = std::min(height, double(area.y + area.h) + 2 - top);  // rows past the end
  spans_.clear();
  for (double row = first; row < std::min(band, last); ++row) corner_row(row, top + row);
  for (double row = std::max(first, height - band); row < last; ++row)
    corner_row(height - 1 - row, top + row);
  const double middle_top = std::max(band, first), middle_bottom = std::min(height - band, last);
  if (middle_bottom > middle_top)
    spans_.push_back(near_area({float(left), float(top + middle_top), float(right - left),
                                float(middle_bottom - middle_top)},
                               area));
  fill_spans(c);
}

void Painter::fill_convex_pixels(const SDL_FPoint* p, int count, SDL_Color c) {
  float y_min = p[0].y, y_max = p[0].y;
  for (int i = 1; i < count; ++i) {
    y_min = std::min(y_min, p[i].y);
    y_max = std::max(y_max, p[i].y);
  }
  const SDL_Rect area = drawing_area(renderer_);
  if (!std::isfinite(y_min) || !std::isfinite(y_max)) return;
  y_min = std::max(y_min, float(area.y) - 2);
  y_max = std::min(y_max, float(area.y + area.h) + 2);
  spans_.clear();
  for (float y = std::floor(y_min); y < y_max; ++y) {
    const float centre = y + 0.5f;  // where the row is sampled
    float x0 = INFINITY, x1 = -INFINITY;
    for (int i = 0; i < count; ++i) {
      const SDL_FPoint a = p[i], b = p[(i + 1) % count];
      if ((centre < a.y) == (centre < b.y)) continue;  // the edge does not cross this row
      const float x = a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y);
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
    }
    if (x1 > x0)
      spans_.push_back(near_area({std::round(x0), y, std::round(x1) - std::round(x0), 1}, area));
  }
  fill_spans(c);
}

void Painter::set_fill_colour(SDL_Color c) {
  // An opaque colour is written, not blended: the same pixels (blending at full alpha keeps
  // only the source), and SDL's software renderer fills them several times faster.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
}

void Painter::fill_spans(SDL_Color c) {
  // SDL copies the rects of one call on the stack when there are few, on the heap otherwise:
  // a few at a time costs no more and allocates nothing.
  constexpr std::size_t kSpansPerCall = 7;
  set_fill_colour(c);
  for (std::size_t i = 0; i < spans_.size(); i += kSpansPerCall)
    SDL_RenderFillRectsF(renderer_, spans_.data() + i,
                         int(std::min(kSpansPerCall, spans_.size() - i)));
}

void Painter::copy(SDL_Texture* texture, int width, int height, const SDL_FRect& dst) {
  if (!finite(dst) || !(dst.w > 0 && dst.h > 0)) return;
  const SDL_FRect near = near_area(dst, drawing_area(renderer_));
  if (near.w == dst.w && near.h == dst.h) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    return;
  }
  // Only the part of the texture that lands near the screen.
  if (!(near.w > 0 && near.h > 0)) return;
  const double sx = width / double(dst.w), sy = height / double(dst.h);
  SDL_Rect src{int((near.x - dst.x) * sx), int((near.y - dst.y) * sy), 0, 0};
  src.w = std::clamp(int(std::ceil(near.w * sx)), 1, width - std::min(src.x, width - 1));
  src.h = std::clamp(int(std::ceil(near.h * sy)), 1, height - std::min(src.y, height - 1));
  src.x = std::min(src.x, width - 1), src.y = std::min(src.y, height - 1);
  SDL_RenderCopyF(renderer_, texture, &src, &near);
}

const TextTexture* Painter::placed_text(const LayoutRect& r, std::string_view text, float font_size,
                                        Color c, bool bold, Vec2 scale, SDL_FRect& dst) {
  if (text.empty() || c.a == 0) return nullptr;
  if (!(std::isfinite(font_size) && font_size > 0 && scale.x > 0 && scale.y > 0)) return nullptr;
  // Rendered at the object's unscaled size, so that an animated scale draws the same texture.
  const double pixels_tall = std::round(double(font_size) * viewport_.scale);
  if (pixels_tall * std::min(scale.x, scale.y) < kSmallestTextPixels) return nullptr;
  const int size = int(std::min(pixels_tall, double(kLargestTextPixels)));
  const float wrap_pixels = r.width / scale.x * viewport_.scale;
  const int wrap = std::isfinite(wrap_pixels) ? int(std::clamp(wrap_pixels, 0.0f, 16384.0f)) : 0;
  // Text set while running has no loader to refuse it: past the longest label it is cut.
  std::string cut;
  if (text.size() > kLongestUiText) {
    std::size_t end = kLongestUiText;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    cut = std::string(text.substr(0, end)) + "\u2026";
    text = cut;
  }
  const TextTexture& t = text_.get(text, size, wrap, c, bold);
  if (!t.texture) return nullptr;
  dst = centred(pixels(viewport_, r), t.width, t.height, scale.x, scale.y);
  return &t;
}

void Painter::text(const LayoutRect& r, std::string_view text, float font_size, Color c, bool bold,
                   Vec2 scale) {
  SDL_FRect dst;
  const TextTexture* t = placed_text(r, text, font_size, c, bold, scale, dst);
  if (!t) return;
  SDL_SetTextureAlphaMod(t->texture, c.a);
  copy(t->texture, t->width, t->height, dst);
}

std::optional<LayoutRect> Painter::text_pixels(const LayoutRect& r, std::string_view text,
                                               float font_size, Color c, bool bold, Vec2 scale) {
  SDL_FRect dst;
  if (!placed_text(r, text, font_size, c, bold, scale, dst)) return std::nullopt;
  return LayoutRect{dst.x, dst.y, dst.w, dst.h};
}

void Painter::text_line(Vec2 left_top, float max_width, std::string_view text, float font_size,
                        Color c, bool bold) {
  if (text.empty() || c.a == 0) return;
  const int size = std::min(int(std::lround(font_size * viewport_.scale)), kLargestTextPixels);
  if (size < kSmallestTextPixels) return;
  const TextTexture& t = text_.get(text, size, 0, c, bold);
  if (!t.texture) return;
  const SDL_FRect at = pixels(viewport_, {left_top.x, left_top.y, max_width, font_size});
  const float width = std::min(float(t.width), at.w);
  const SDL_Rect source{0, 0, int(width), t.height};
  const SDL_FRect dst{at.x, at.y, width, float(t.height)};
  SDL_SetTextureAlphaMod(t.texture, c.a);
  SDL_RenderCopyF(renderer_, t.texture, &source, &dst);
}

bool Painter::picture(ImageCache& images, const LayoutRect& r, std::string_view path, Vec2 scale,
                      std::uint8_t alpha, std::uint8_t shade) {
  const SDL_FRect box = pixels(viewport_, r);
  if (!finite(box) || !(box.w > 0 && box.h > 0) || !(scale.x > 0 && scale.y > 0)) return true;
  const ImageTexture& image = images.get(path, box.w / scale.x, box.h / scale.y);
  if (!image.texture) return false;
  if (alpha == 0) return true;
  const float fit = std::min(box.w / image.width, box.h / image.height);
  const SDL_FRect dst = centred(box, image.width, image.height, fit, fit);
  SDL_SetTextureAlphaMod(image.texture, alpha);
  SDL_SetTextureColorMod(image.texture, shade, shade, shade);
  copy(image.texture, image.width, image.height, dst);
  return true;
}

void Painter::placeholder(const LayoutRect& r) {
  fill(r, kPlaceholderFill);
  const float t = std::max(2.0f, std::min(r.width, r.height) * 0.03f);
  outline(r, t, kPlaceholderInk);
  line({r.x, r.y}, {r.right(), r.bottom()}, t, kPlaceholderInk);
  line({r.right(), r.y}, {r.x, r.bottom()}, t, kPlaceholderInk);
}

}  // namespace toydeck::platform
