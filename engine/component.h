// SPDX-License-Identifier: MIT
#pragma once
// The base of every component. The runtime calls the hooks; device and shell components override
// them and add no virtual functions of their own.
#include <string_view>

#include "engine/game_time.h"
#include "engine/sequence.h"

namespace toydeck {

class Runtime;
class Scene;
class SceneObject;
struct ComponentType;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Called once, when the scene loads, or when the object first becomes active in the hierarchy.
  virtual void on_create() {}
  // Called just before the first per-frame step.
  virtual void on_first_frame() {}
  // Called every frame while the object is active in the hierarchy.
  virtual void on_frame() {}
  // Engine components claim platform resources here (a sound voice, an animation slot); called
  // once after the whole scene is built, before any creation hook.
  virtual void on_build() {}

  SceneObject& object() const { return *object_; }
  bool has_object() const { return object_ != nullptr; }  // false until added to an object
  Scene& scene() const;
  Runtime& runtime() const;
  const ComponentType& type() const { return *type_; }
  std::string_view type_name() const;

  // Calls the named operation of this component once, `seconds` from now, even while the object
  // is inactive. An unknown name is a logged runtime error.
  void invoke(std::string_view operation, float seconds);
  // Runs the sequence's first step now and its further steps after their waits.
  void start(Sequence sequence);

 protected:
  Component() = default;

 private:
  friend class Scene;
  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool created_ = false;
  bool started_ = false;
};

}  // namespace toydeck
