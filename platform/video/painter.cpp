#include "platform/video/painter.h"

#include <algorithm>
#include <cmath>

namespace toydeck::platform {

namespace {

constexpr int kSmallestTextPixels = 4;  // smaller text would be a smudge: left out
constexpr int kLargestTextPixels = 600;
constexpr Color kPlaceholderFill{186, 186, 194, 255};
constexpr Color kPlaceholderInk{96, 96, 110, 255};

SDL_Color sdl(Color c) {
  return {c.r, c.g, c.b, c.a};
}

SDL_FRect pixels(const Viewport& v, const LayoutRect& r) {
  const LayoutRect p = v.to_pixels(r);
  return {p.x, p.y, p.width, p.height};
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

void Painter::begin(Color border, Color background) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  viewport_ = Viewport::fit(w, h);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, border.r, border.g, border.b, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect area{int(std::lround(viewport_.x)), int(std::lround(viewport_.y)),
                      int(std::lround(viewport_.width)), int(std::lround(viewport_.height))};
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
  if (r.width <= 0 || r.height <= 0 || c.a == 0) return;
  fill_rounded_pixels(pixels(viewport_, r), corner_radius * viewport_.scale, sdl(c));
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
  const float left = std::round(r.x), top = std::round(r.y);
  const float right = std::max(std::round(r.x + r.w), left + 1);
  const float bottom = std::max(std::round(r.y + r.h), top + 1);
  const int height = int(bottom - top);
  radius = std::min(radius, std::min(right - left, float(height)) / 2);
  if (radius < 0.75f) {
    const SDL_FRect whole{left, top, right - left, float(height)};
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &whole);
    return;
  }
  // The rows of the top and bottom corners, each as wide as the arcs allow, then the middle.
  const int band = std::min(int(std::ceil(radius)), height / 2);
  spans_.clear();
  for (int row = 0; row < band; ++row) {
    const float dy = std::max(0.0f, radius - (float(row) + 0.5f));
    const float inset = radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
    const float x = left + inset, w = right - left - 2 * inset;
    spans_.push_back({x, top + float(row), w, 1});
    spans_.push_back({x, bottom - 1 - float(row), w, 1});
  }
  if (height > 2 * band)
    spans_.push_back({left, top + float(band), right - left, float(height - 2 * band)});
  fill_spans(c);
}

void Painter::fill_convex_pixels(const SDL_FPoint* p, int count, SDL_Color c) {
  float y_min = p[0].y, y_max = p[0].y;
  for (int i = 1; i < count; ++i) {
    y_min = std::min(y_min, p[i].y);
    y_max = std::max(y_max, p[i].y);
  }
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
    if (x1 > x0) spans_.push_back({std::round(x0), y, std::round(x1) - std::round(x0), 1});
  }
  fill_spans(c);
}

void Painter::fill_spans(SDL_Color c) {
  // SDL copies the rects of one call on the stack when there are few, on the heap otherwise:
  // a few at a time costs no more and allocates nothing.
  constexpr std::size_t kSpansPerCall = 7;
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  for (std::size_t i = 0; i < spans_.size(); i += kSpansPerCall)
    SDL_RenderFillRectsF(renderer_, spans_.data() + i,
                         int(std::min(kSpansPerCall, spans_.size() - i)));
}

void Painter::text(const LayoutRect& r, std::string_view text, float font_size, Color c, bool bold,
                   Vec2 scale) {
  if (text.empty() || c.a == 0) return;
  // Rendered at the object's unscaled size, so that an animated scale draws the same texture.
  const int size = int(std::lround(font_size * viewport_.scale));
  if (size * std::min(scale.x, scale.y) < kSmallestTextPixels) return;
  const int wrap = std::max(0, int(std::lround(r.width / scale.x * viewport_.scale)));
  const TextTexture& t = text_.get(text, std::min(size, kLargestTextPixels), wrap, c, bold);
  if (!t.texture) return;
  const SDL_FRect dst = centred(pixels(viewport_, r), t.width, t.height, scale.x, scale.y);
  SDL_SetTextureAlphaMod(t.texture, c.a);
  SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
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
  if (box.w <= 0 || box.h <= 0) return true;
  const ImageTexture& image = images.get(path, box.w / scale.x, box.h / scale.y);
  if (!image.texture) return false;
  if (alpha == 0) return true;
  const float fit = std::min(box.w / image.width, box.h / image.height);
  const SDL_FRect dst = centred(box, image.width, image.height, fit, fit);
  SDL_SetTextureAlphaMod(image.texture, alpha);
  SDL_SetTextureColorMod(image.texture, shade, shade, shade);
  SDL_RenderCopyF(renderer_, image.texture, nullptr, &dst);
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
