// SPDX-License-Identifier: MIT
#pragma once
// A runtime with a scene to fill in a few lines, and rects in layout units.
#include <memory>
#include <string_view>

#include "engine/component_type.h"
#include "engine/engine_types.h"
#include "engine/runtime.h"
#include "engine/scene_builder.h"
#include "engine/slider.h"

namespace toydeck::platform {

// A rect of its own size at (x, y) from the parent's top-left corner.
inline RectLayout box(float x, float y, float width, float height) {
  return {{0, 0}, {0, 0}, {x, y}, {x + width, y + height}};
}

// A click action that clears `target`'s own flag.
inline Action hide(SceneObject& target) {
  Action a;
  a.kind = Action::Kind::SetActive;
  a.target = &target;
  a.value = false;
  return a;
}

inline TypeRegistry& engine_types() {
  static TypeRegistry types = [] {
    TypeRegistry t;
    register_engine_types(t);
    return t;
  }();
  return types;
}

struct SceneFixture {
  Runtime runtime{engine_types()};
  std::unique_ptr<SceneBuilder> builder = std::make_unique<SceneBuilder>(runtime);

  SceneObject& object(std::string_view path, bool active = true) {
    return builder->object(path, active);
  }
  SceneObject& rect(std::string_view path, RectLayout r) {
    SceneObject& o = object(path);
    o.edit_ui().has_rect = true;
    o.edit_ui().rect = r;
    return o;
  }
  SceneObject& filled(std::string_view path, RectLayout r, Color c, float radius = 0) {
    SceneObject& o = rect(path, r);
    o.edit_ui().has_fill = true;
    o.edit_ui().color = c;
    o.edit_ui().corner_radius = radius;
    return o;
  }
  SceneObject& button(std::string_view path, RectLayout r) {
    SceneObject& o = rect(path, r);
    o.edit_ui().is_button = true;
    return o;
  }
  Slider& slider(std::string_view path, RectLayout r, float min, float max, float value) {
    rect(path, r);
    Slider& s = builder->add<Slider>(path);
    s.min = min;
    s.max = max;
    s.set_value(value);
    return s;
  }
  Scene& scene() { return builder->scene(); }
  Scene& install() { return builder->install(); }
};

}  // namespace toydeck::platform
