/*
 * Paints a scene with its captions, adverts, notice and inspector as one frame, in two halves.
 * lay_out stores the layout and its digest and tells whether the picture would differ from the
 * last one painted. paint draws that stored layout and then remembers the digest as drawn, so
 * lay_out must come first, with the same adverts and pressed object. draw runs both and paints
 * whatever the answer.
 */
#include "platform/video/renderer.h"

#include <algorithm>
#include <cstdio>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/slider.h"
#include "platform/video/advert_painting.h"
#include "platform/video/caption_strip.h"
#include "platform/video/fonts.h"
#include "platform/video/frame_digest.h"
#include "platform/video/image_cache.h"
#include "platform/video/inspector.h"
#include "platform/video/painter.h"
#include "platform/video/slider_geometry.h"

namespace toydeck::platform {

namespace {

constexpr std::uint8_t kPressedPictureShade = 170;

// Alpha is kept, and the added 0.5 rounds to nearest: 255 at 0.72 is 183.6 and becomes 184. The
// factor must stay within 0 to 1, or a channel may not fit its byte.
Color darker(Color c, float by) {
  auto d = [by](std::uint8_t v) { return std::uint8_t(float(v) * by + 0.5f); };
  return {d(c.r), d(c.g), d(c.b), c.a};
}

Color pressed_look(Color c) {
  return darker(c, 0.72f);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create(SDL_Renderer* renderer, RendererOptions options,
                                           std::string& error) {
  std::unique_ptr<Renderer> r(new Renderer);
  r->fonts_ = Fonts::open(options.font_folder, error);
  if (!r->fonts_) return nullptr;
  if (!options.report)
    options.report = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  r->painter_ = std::make_unique<Painter>(renderer, *r->fonts_);
  r->scene_pictures_ =
      std::make_unique<ImageCache>(renderer, options.content_folder, options.report);
  r->advert_pictures_ = std::make_unique<ImageCache>(renderer, "", options.report);
  // Moved last, since the caches above still read the content folder and the report from it.
  r->options_ = std::move(options);
  return r;
}

// The caches' textures go before the fonts they were drawn with, and all before the renderer.
Renderer::~Renderer() = default;

const Viewport& Renderer::viewport() const {
  return painter_->viewport();
}

std::size_t Renderer::text_renders() const {
  return painter_->text_cache().renders();
}

std::size_t Renderer::picture_loads() const {
  return scene_pictures_->loads() + advert_pictures_->loads();
}

void Renderer::draw(Scene* scene, const std::vector<AdView>& adverts, const SceneObject* pressed) {
  lay_out(scene, adverts, pressed);
  paint(adverts, pressed);
}

bool Renderer::lay_out(Scene* scene, const std::vector<AdView>& adverts,
                       const SceneObject* pressed) {
  scene_ = scene;
  if (scene) {
    platform::lay_out(scene->root(), layout_);
  } else {
    // Entries point at a scene's objects, so those of the previous scene must not stay for paint.
    layout_.clear();
  }
  OutputSize output;
  SDL_GetRendererOutputSize(painter_->renderer(), &output.width, &output.height);
  laid_out_digest_ = frame_digest(layout_, adverts, pressed, output);
  // The inspector shows the scene's live state: drawn every frame while open, once when it closes.
  const bool inspecting = inspector_ && inspector_->open() && scene;
  // The notice and the inspector are not handed to the digest, so flags stand in for them.
  // Captions have neither: whoever changes the strip must ask for a paint itself.
  return !drawn_any_ || notice_changed_ || inspecting || inspecting != drawn_inspecting_ ||
         laid_out_digest_ != drawn_digest_;
}

void Renderer::paint(const std::vector<AdView>& adverts, const SceneObject* pressed) {
  painter_->begin(options_.border, options_.background);
  // Layout order is paint order, so later objects cover earlier ones; a null pressed matches none.
  for (const LaidOutObject& o : layout_) draw_object(o, o.object == pressed);
  if (captions_) paint_caption_strip(*painter_, *captions_);
  paint_adverts(*painter_, *advert_pictures_, adverts);
  paint_notice(*painter_, notice_);
  if (inspector_ && inspector_->open() && scene_) paint_inspector(*painter_, *inspector_, *scene_);
  painter_->end();
  drawn_digest_ = laid_out_digest_;
  drawn_any_ = true;
  notice_changed_ = false;
  drawn_inspecting_ = inspector_ && inspector_->open() && scene_;
}

void Renderer::draw_object(const LaidOutObject& o, bool pressed) {
  const UiData& ui = o.object->ui;
  // The smaller scale sets the corners: a radius of 8 at scale 2 by 1 stays 8.
  if (ui.has_fill)
    painter_->fill(o.rect, pressed ? pressed_look(ui.color) : ui.color,
                   ui.corner_radius * std::min(o.scale.x, o.scale.y));
  // Over a fill, the darkened fill already shows the press and the picture keeps its full 255;
  // without one, the picture itself is dimmed.
  if (!ui.image.empty()) {
    // The fill colour's alpha fades the picture too: it is what the Alpha track animates.
    const std::uint8_t shade = pressed && !ui.has_fill ? kPressedPictureShade : 255;
    if (!painter_->picture(*scene_pictures_, o.rect, ui.image, o.scale, ui.color.a, shade))
      painter_->placeholder(o.rect);
  }
  if (!ui.text.empty())
    painter_->text(o.rect, ui.text, ui.font_size, ui.text_color, ui.bold, o.scale);
  if (o.slider) draw_slider(o);
}

void Renderer::draw_slider(const LaidOutObject& o) {
  const UiData& ui = o.object->ui;
  const SliderGeometry g = SliderGeometry::of(o.rect);
  const float half = g.track_thickness / 2;
  const Vec2 knob = g.point_at(slider_fraction(*o.slider));
  // Takes its ends in either order and reaches half a thickness past both, so the round caps
  // centre on them: thickness 8 from x 10 to 50 fills x 6 to 54.
  auto bar = [&](Vec2 a, Vec2 b, Color c) {
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    painter_->fill({x0 - half, y0 - half, x1 - x0 + 2 * half, y1 - y0 + 2 * half}, c, half);
  };
  bar(g.start, g.end, ui.track_color);
  bar(g.start, knob, darker(ui.track_color, 0.6f));  // the part below the value
  painter_->circle(knob, g.knob_radius, darker(ui.track_color, 0.6f));
  // Drawn over the darker circle, this leaves a rim: radius 20 gives 17.2 inside and 2.8 of rim.
  painter_->circle(knob, g.knob_radius * 0.86f, ui.knob_color);
}

}  // namespace toydeck::platform
