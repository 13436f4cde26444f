// SPDX-License-Identifier: MIT
#pragma once
// A few lines to build a scene in code: objects by path, components by class, references bound
// by the naming convention or by hand. Tests of every folder build their scenes with it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/binding.h"
#include "engine/component_type.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace toydeck {

class SceneBuilder {
 public:
  explicit SceneBuilder(Runtime& runtime, std::string name = "Test");

  // The object at `path`, made (with any missing ancestors, active) when it does not exist.
  SceneObject& object(std::string_view path, bool active = true);
  // One object per name, below `parent`.
  void objects(std::string_view parent, const std::vector<std::string>& names, bool active = true);

  template <class C>
  C& add(std::string_view path) {
    const ComponentType& type = runtime_.types().template of<C>();
    return static_cast<C&>(scene_->add_component(object(path), type));
  }
  // An object with a sound source on it.
  SoundSource& sound(std::string_view path);

  // Binds every conventional name that exists in the scene; returns what did not resolve.
  std::vector<UnboundReference> bind(Component& component) {
    return bind_by_convention(*scene_, component);
  }

  Scene& scene() { return *scene_; }
  // Hands the scene to the runtime now, as a scene load would at the end of a frame.
  Scene& install();

 private:
  Runtime& runtime_;
  std::unique_ptr<Scene> scene_;
  Scene* installed_ = nullptr;
};

}  // namespace toydeck
