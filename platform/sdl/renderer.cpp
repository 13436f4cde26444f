// SPDX-License-Identifier: MIT
#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/slider.h"
#include "platform/sdl/advert_painting.h"
#include "platform/sdl/caption_strip_painting.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/front_painting.h"
#include "platform/sdl/image_cache.h"
#include "platform/sdl/painter.h"
#include "ui/frame_digest.h"
#include "ui/scene_panel.h"
#include "ui/slider_geometry.h"

namespace toydeck::platform {

namespace {

constexpr std::uint8_t kPressedPictureShade = 170;

Color darker(Color c, float by) {
  auto d = [by](std::uint8_t v) { return std::uint8_t(float(v) * by + 0.5f); };
  return {d(c.r), d(c.g), d(c.b), c.a};
}

Color pressed_look(Color c) {
  return darker(c, 0.72f);
}

// Under the mouse: a little lighter, towards white.
Color hover_look(Color c) {
  auto l = [](std::uint8_t v) { return std::uint8_t(v + (255 - v) * 0.18f + 0.5f); };
  return {l(c.r), l(c.g), l(c.b), c.a};
}

constexpr Color kFocusRing{63, 224, 255, 255};

// The pixels an object's fill paints over entirely, or an empty rect when what is under it
// shows through: an opaque fill less its rounded corners (the larger of the two bands between
// them) and the pixel its edges are rounded to.
LayoutRect solid_area(const LaidOutObject& o, const Viewport& v) {
  const UiData& ui = o.object->ui;
  if (!ui.has_fill || ui.color.a != 255) return {};
  const LayoutRect p = v.to_pixels(o.rect);
  const float inset = std::ceil(ui.corner_radius * std::min(o.scale.x, o.scale.y) * v.scale) + 1;
  const LayoutRect tall{p.x + inset, p.y + 1, p.width - 2 * inset, p.height - 2};
  const LayoutRect wide{p.x + 1, p.y + inset, p.width - 2, p.height - 2 * inset};
  const LayoutRect& solid = tall.width * tall.height >= wide.width * wide.height ? tall : wide;
  return solid.width > 0 && solid.height > 0 ? solid : LayoutRect{};
}

bool inside(const LayoutRect& a, const LayoutRect& b) {
  return a.x >= b.x && a.y >= b.y && a.right() <= b.right() && a.bottom() <= b.bottom();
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
  SDL_RendererInfo info{};
  r->keeps_last_frame_ =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  r->options_ = std::move(options);
  return r;
}

// The caches' textures go before the fonts they were drawn with, and all before the renderer.
Renderer::~Renderer() = default;

const Viewport& Renderer::viewport() const {
  return painter_->viewport();
}

void Renderer::forget_picture(std::string_view path) {
  scene_pictures_->forget(path);
  drawn_any_ = false;
}

std::size_t Renderer::text_renders() const {
  return painter_->text_cache().renders();
}

std::size_t Renderer::picture_loads() const {
  return scene_pictures_->loads() + advert_pictures_->loads();
}

void Renderer::draw(Scene* scene, const std::vector<AdView>& adverts, const FrontView& front) {
  lay_out(scene, adverts, front.pressed);
  paint(adverts, front, true);
}

bool Renderer::lay_out(Scene* scene, const std::vector<AdView>& adverts,
                       const SceneObject* pressed) {
  scene_ = scene;
  bool moved = true;
  if (scene) {
    moved = kept_.update(scene->root());
  } else {
    kept_.forget();
  }
  if (moved) ++layout_changes_;
  OutputSize output;
  SDL_GetRendererOutputSize(painter_->renderer(), &output.width, &output.height);
  painter_->fit_output();
  const Viewport& v = painter_->viewport();
  const bool same_viewport = listed_ && v.scale == listed_viewport_.scale &&
                             v.x == listed_viewport_.x && v.y == listed_viewport_.y;
  if (!same_viewport) known_.clear();
  bool relist = !same_viewport || pressed != listed_pressed_ || (moved && kept_.rebuilt());
  if (moved && !kept_.rebuilt()) {
    if (relist) {
      for (std::uint32_t i : kept_.patched())  // listed again below: worked out anew
        if (const std::uint32_t k = kept_.layout()[i].object->index(); k < known_.size())
          known_[k].known = false;
    } else {
      relist = !patch_items();
    }
  }
  if (relist) {
    list_items(pressed);
    listed_viewport_ = v;
    listed_ = true;
  }
  overlay_ = overlay_digest(adverts, output);
  // The inspector shows the scene's live state: drawn every frame while open, once when it closes.
  const bool inspecting = inspector_ && inspector_->open() && scene;
  redraw_whole_ = !drawn_any_ || notice_changed_ || inspecting || inspecting != drawn_inspecting_ ||
                  overlay_ != drawn_overlay_;
  if (redraw_whole_)
    damage_.reset();
  else if (listed_since_paint_)
    damage_ = damaged_area(drawn_items_, items_);
  else
    damage_ = patched_damage_;
  return redraw_whole_ || damage_;
}

// What an entry draws as: its look and the pixels it covers.
void Renderer::know(const LaidOutObject& o, KnownItem& known, const SceneObject* pressed) {
  known.known = true;
  known.draws = draws_something(o);
  if (!known.draws) return;
  LayoutRect bounds = painter_->viewport().to_pixels(o.rect);
  const UiData& ui = o.object->ui;
  if (!ui.text.empty())
    if (auto t =
            painter_->text_pixels(o.rect, ui.text, ui.font_size, ui.text_color, ui.bold, o.scale))
      bounds = united(bounds, *t);
  known.bounds = bounds;
  known.look = look_of(o, o.object == pressed);
}

// The drawn objects of the layout as items. An entry the layout kept, of an object neither
// pressed now nor before, is what it was.
void Renderer::list_items(const SceneObject* pressed) {
  const Layout& layout = kept_.layout();
  known_.resize(scene_ ? scene_->object_count() + 1 : 0);
  items_.clear();
  item_of_entry_.assign(layout.size(), kNoItem);
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const LaidOutObject& o = layout[i];
    KnownItem& known = known_[o.object->index()];
    const bool kept = known.known && !(kept_.rebuilt() && kept_.fresh(i)) && o.object != pressed &&
                      o.object != listed_pressed_;
    if (!kept) know(o, known, pressed);
    if (!known.draws) continue;
    item_of_entry_[i] = std::uint32_t(items_.size());
    items_.push_back({o.object, known.look, known.bounds, std::uint32_t(i)});
  }
  listed_pressed_ = pressed;
  listed_since_paint_ = true;
  indexed_ = false;  // made when a partial paint first needs it
}

void Renderer::index_items() {
  // Cells of about a twentieth of the output's width: a card or two each at the belt's size.
  const SDL_Rect area = painter_->area();
  index_.reset({float(area.x), float(area.y), float(area.w), float(area.h)},
               std::max(8.0f, float(area.w) / 20));
  for (std::uint32_t k = 0; k < items_.size(); ++k) index_.add(k, items_[k].bounds);
  indexed_ = true;
}

// The entries the layout patched in place, as changes to their items; false when one starts or
// stops drawing, which changes the list, or when so many changed that a new list is cheaper.
bool Renderer::patch_items() {
  const Layout& layout = kept_.layout();
  // When much of the scene changed, listing it whole costs less than patching item by item.
  if (kept_.patched().size() > items_.size() / 4 + 16) return false;
  const auto add = [&](const LayoutRect& r) {
    if (r.width > 0 && r.height > 0)
      patched_damage_ = patched_damage_ ? united(*patched_damage_, r) : r;
  };
  for (std::uint32_t i : kept_.patched()) {
    const LaidOutObject& o = layout[i];
    KnownItem& known = known_[o.object->index()];
    const bool drew = known.known && known.draws;
    know(o, known, listed_pressed_);
    if (known.draws != drew || (drew && item_of_entry_[i] == kNoItem)) return false;
    if (!drew) continue;
    DrawnItem& item = items_[item_of_entry_[i]];
    if (item.look == known.look && item.bounds == known.bounds) continue;
    add(item.bounds);
    add(known.bounds);
    if (indexed_) index_.remove(item_of_entry_[i], item.bounds);
    item.look = known.look;
    item.bounds = known.bounds;
    if (indexed_) index_.add(item_of_entry_[i], item.bounds);
    patched_items_.push_back(item_of_entry_[i]);
  }
  return true;
}

void Renderer::paint(const std::vector<AdView>& adverts, const FrontView& front, bool whole) {
  const SDL_Rect area = painter_->area();
  // Redrawing part of the frame pays while the part is small; a change over most of it is drawn
  // whole. The margin takes in the pixels that smoothing spreads around an edge.
  constexpr float kMargin = 2, kLargestPart = 0.6f;
  const bool part = keeps_last_frame_ && !whole && !redraw_whole_ && damage_ &&
                    damage_->width * damage_->height < kLargestPart * float(area.w) * float(area.h);
  if (part) {
    const int x0 = std::max(area.x, int(std::floor(damage_->x - kMargin)));
    const int y0 = std::max(area.y, int(std::floor(damage_->y - kMargin)));
    const int x1 = std::min(area.x + area.w, int(std::ceil(damage_->right() + kMargin)));
    const int y1 = std::min(area.y + area.h, int(std::ceil(damage_->bottom() + kMargin)));
    const SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    painter_->begin_area(options_.background, clip);
    paint_items(adverts, front, clip);
  } else {
    painter_->begin(options_.border, options_.background);
    paint_items(adverts, front, area);
  }
  // What is on screen now: the items whole after a new list, else the few patched.
  if (listed_since_paint_) {
    drawn_items_ = items_;
  } else {
    for (std::uint32_t k : patched_items_) drawn_items_[k] = items_[k];
  }
  listed_since_paint_ = false;
  patched_items_.clear();
  patched_damage_.reset();
  drawn_overlay_ = overlay_;
  drawn_any_ = true;
  notice_changed_ = false;
  drawn_inspecting_ = inspector_ && inspector_->open() && scene_;
}

void Renderer::paint_items(const std::vector<AdView>& adverts, const FrontView& front,
                           const SDL_Rect& area) {
  // Objects wholly outside the area drawn (off the window, or away from the change) are skipped:
  // a part of the window asks the index for what may be in it, the whole takes every item.
  const LayoutRect bounds{float(area.x), float(area.y), float(area.w), float(area.h)};
  const SDL_Rect whole = painter_->area();
  if (area.w == whole.w && area.h == whole.h) {
    in_area_.resize(items_.size());
    for (std::uint32_t k = 0; k < items_.size(); ++k) in_area_[k] = k;
  } else {
    if (!indexed_) index_items();
    index_.query(bounds, in_area_);
  }
  // Objects wholly under an opaque fill drawn after them are not drawn: none of it would show.
  // The largest few covers stand for all (the binder over the belt, a panel over its parent).
  constexpr std::size_t kMostCovers = 8;
  covers_.clear();
  hidden_.assign(in_area_.size(), false);
  for (std::size_t n = in_area_.size(); n-- > 0;) {
    const DrawnItem& item = items_[in_area_[n]];
    if (!overlaps(item.bounds, bounds)) continue;
    const LaidOutObject& o = kept_.layout()[item.entry];
    // What a focus ring or a slider's knob draws reaches past the bounds.
    const bool stays_inside = o.object != front.focused && !o.slider;
    if (stays_inside && std::any_of(covers_.begin(), covers_.end(),
                                    [&](const LayoutRect& c) { return inside(item.bounds, c); })) {
      hidden_[n] = true;
      continue;
    }
    const LayoutRect solid = solid_area(o, painter_->viewport());
    const auto size = [](const LayoutRect& r) { return r.width * r.height; };
    if (size(solid) <= 0) continue;
    if (covers_.size() < kMostCovers) {
      covers_.push_back(solid);
    } else if (auto smallest = std::min_element(
                   covers_.begin(), covers_.end(),
                   [&](const LayoutRect& a, const LayoutRect& b) { return size(a) < size(b); });
               size(*smallest) < size(solid)) {
      *smallest = solid;
    }
  }
  objects_drawn_ = 0;
  for (std::size_t n = 0; n < in_area_.size(); ++n) {
    const DrawnItem& item = items_[in_area_[n]];
    if (hidden_[n] || !overlaps(item.bounds, bounds)) continue;
    draw_object(kept_.layout()[item.entry], front);
    ++objects_drawn_;
  }
  // The focus ring goes round the button, over everything drawn, so that neither the button's
  // own face nor its neighbours (the cards of a page) ever hide it.
  if (front.focused)
    for (const LaidOutObject& o : kept_.layout())
      if (o.object == front.focused) {
        constexpr float kRing = 9;
        const LayoutRect& r = o.rect;
        painter_->fill({r.x - kRing, r.y - kRing, r.width + 2 * kRing, kRing}, kFocusRing, 0);
        painter_->fill({r.x - kRing, r.bottom(), r.width + 2 * kRing, kRing}, kFocusRing, 0);
        painter_->fill({r.x - kRing, r.y, kRing, r.height}, kFocusRing, 0);
        painter_->fill({r.right(), r.y, kRing, r.height}, kFocusRing, 0);
      }
  if (captions_) paint_caption_strip(*painter_, *captions_);
  if (front.search) paint_search(*painter_, *front.search);
  if (front.key_help) paint_key_help(*painter_);
  paint_adverts(*painter_, *advert_pictures_, adverts);
  paint_notice(*painter_, notice_);
  if (inspector_ && inspector_->open() && scene_) paint_inspector(*painter_, *inspector_, *scene_);
  painter_->end();
}

void Renderer::draw_object(const LaidOutObject& o, const FrontView& front) {
  const UiData& ui = o.object->ui;
  const bool pressed = o.object == front.pressed;
  const float radius = ui.corner_radius * std::min(o.scale.x, o.scale.y);
  if (ui.has_fill) {
    Color face = pressed ? pressed_look(ui.color) : ui.color;
    if (!pressed && o.object == front.hovered) face = hover_look(face);
    painter_->fill(o.rect, face, radius);
  }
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
  auto bar = [&](Vec2 a, Vec2 b, Color c) {
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    painter_->fill({x0 - half, y0 - half, x1 - x0 + 2 * half, y1 - y0 + 2 * half}, c, half);
  };
  bar(g.start, g.end, ui.track_color);
  bar(g.start, knob, darker(ui.track_color, 0.6f));  // the part below the value
  painter_->circle(knob, g.knob_radius, darker(ui.track_color, 0.6f));
  painter_->circle(knob, g.knob_radius * 0.86f, ui.knob_color);
}

}  // namespace toydeck::platform
