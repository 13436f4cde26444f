#include "platform/video/pointer_input.h"

#include "engine/runtime.h"
#include "engine/slider.h"
#include "platform/video/hit_test.h"
#include "platform/video/key_input.h"

namespace toydeck::platform {

void PointerInput::down(const PointerScreen& screen, PointerId id, Vec2 point) {
  if (id != owner_ && holds(screen, owner_)) return;  // another pointer holds on
  grab_ = Grab::None;
  owner_ = id;
  if (screen.full_screen) {
    if (hits_close_control(*screen.full_screen, point)) grab_ = Grab::CloseControl;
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
    if (b && b->object == object_) screen.runtime.click(*b->object);
  } else if (grab_ == Grab::CloseControl) {
    if (hits_close_control(*screen.full_screen, point) && screen.close_full_screen)
      post_close_full_screen(screen.runtime, *screen.close_full_screen);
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
  const bool on_advert = grab_ == Grab::CloseControl;
  if (on_advert != (screen.full_screen != nullptr) ||
      (!on_advert && screen.runtime.scene() != scene_)) {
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

void PointerInput::post_slider_value(const PointerScreen& screen, const LaidOutObject& slider,
                                     Vec2 point) {
  const float value = slider_value_at(slider, point);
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
