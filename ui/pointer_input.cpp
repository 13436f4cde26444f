// SPDX-License-Identifier: MIT
#include "ui/pointer_input.h"

#include <cstdio>
#include <string>

#include "engine/runtime.h"
#include "engine/slider.h"
#include "ui/hit_test.h"
#include "ui/key_input.h"

namespace toydeck::platform {

void record(const PointerScreen& screen, const std::string& command) {
  if (screen.record && *screen.record) (*screen.record)(command);
}

void PointerInput::down(const PointerScreen& screen, PointerId id, Vec2 point) {
  if (id != owner_ && holds(screen, owner_)) return;  // another pointer holds on
  grab_ = Grab::None;
  owner_ = id;
  if (screen.full_screen) {
    if (hits_close_control(*screen.full_screen, point)) {
      grab_ = Grab::CloseControl;
    } else if (!screen.full_screen->creative.scene.empty()) {
      grab_ = Grab::Advert;
      advert_ = *screen.full_screen;
    }
    return;
  }
  if (const AdView* banner = screen.banners ? house_banner_at(*screen.banners, point) : nullptr) {
    grab_ = Grab::Advert;
    advert_ = *banner;
    return;
  }
  const LaidOutObject* target = control_at(screen.layout, point);
  if (!target) return;
  object_ = target->object;
  scene_ = screen.runtime.scene();
  if (target->is_button) {
    grab_ = Grab::Button;
    over_ = true;
  } else {
    grab_ = Grab::Slider;
    post_slider_value(screen, *target, point);
  }
}

void PointerInput::move(const PointerScreen& screen, PointerId id, Vec2 point) {
  if (!holds(screen, id)) return;
  if (grab_ == Grab::Button) {
    const LaidOutObject* b = button_at(screen.layout, point);
    over_ = b && b->object == object_;
  } else if (grab_ == Grab::Slider) {
    if (const LaidOutObject* slider = held_in(screen.layout)) {
      post_slider_value(screen, *slider, point);
    } else {
      cancel();  // hidden under the pointer
    }
  }
}

void PointerInput::up(const PointerScreen& screen, PointerId id, Vec2 point) {
  if (!holds(screen, id)) return;
  if (grab_ == Grab::Button) {
    const LaidOutObject* b = button_at(screen.layout, point);
    if (b && b->object == object_) {
      screen.runtime.click(*b->object);
      record(screen, "click " + b->object->path());
    }
  } else if (grab_ == Grab::CloseControl) {
    if (hits_close_control(*screen.full_screen, point) && screen.close_full_screen) {
      post_close_full_screen(screen.runtime, *screen.close_full_screen);
      record(screen, "advert close");
    }
  } else if (grab_ == Grab::Advert) {
    if (contains(advert_.rect, point) && !hits_close_control(advert_, point)) open_advert(screen);
  }
  cancel();
}

const SceneObject* PointerInput::pressed(const Scene* scene) const {
  return grab_ == Grab::Button && over_ && scene == scene_ ? object_ : nullptr;
}

// Whether `id` still holds something that is still there: a new scene, or a full-screen advert
// coming up or going, ends the hold.
bool PointerInput::holds(const PointerScreen& screen, PointerId id) {
  if (grab_ == Grab::None || id != owner_) return false;
  const bool on_full_screen =
      grab_ == Grab::CloseControl || (grab_ == Grab::Advert && advert_.kind == AdKind::FullScreen);
  const bool on_scene = grab_ == Grab::Button || grab_ == Grab::Slider;
  if (on_full_screen != (screen.full_screen != nullptr) ||
      (on_scene && screen.runtime.scene() != scene_)) {
    cancel();
    return false;
  }
  return true;
}

const LaidOutObject* PointerInput::held_in(const Layout& layout) const {
  for (const LaidOutObject& o : layout)
    if (o.object == object_) return &o;
  return nullptr;
}

// The advert's scene comes through the scene list, as any scene load does; a full-screen advert
// goes first. Both are `ad` events in the trace, so a session shows why the scene changed.
void PointerInput::open_advert(const PointerScreen& screen) {
  post_open_advert(screen.runtime, advert_, screen.close_full_screen);
  record(screen, "advert tap");
}

void post_open_advert(Runtime& rt, const AdView& advert, const std::function<bool()>* close) {
  Runtime* runtime = &rt;
  const std::string scene = advert.creative.scene;
  if (advert.kind == AdKind::FullScreen && close) post_close_full_screen(*runtime, *close);
  runtime->post([runtime, scene] {
    runtime->trace("ad", {{"op", "open_scene"}, {"scene", scene}});
    runtime->load_scene(scene);
  });
}

void PointerInput::post_slider_value(const PointerScreen& screen, const LaidOutObject& slider,
                                     Vec2 point) {
  const float value = slider_value_at(slider, point);
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", double(value));  // reads back as the same float
  record(screen, "slider " + slider.object->path() + " " + text);
  Runtime* runtime = &screen.runtime;
  Slider* s = slider.slider;
  const Scene* scene = scene_;
  // Posted inputs run at the start of the next frame, before it can change the scene; the check
  // keeps a late one harmless all the same.
  runtime->post([runtime, s, scene, value] {
    if (runtime->scene() == scene) s->set_value(value);
  });
}

}  // namespace toydeck::platform
