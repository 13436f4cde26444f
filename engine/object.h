// SPDX-License-Identifier: MIT
#pragma once
// A scene object: a named node of the scene tree with its own active flag, a transform, optional
// UI data and the components attached to it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui.h"

namespace toydeck {

class Component;
class Scene;

struct Vec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3&) const = default;
};

class SceneObject {
 public:
  SceneObject(Scene& scene, SceneObject* parent, std::string name, bool active);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  // The path from the scene root, e.g. "Belt/Deck/OpenDeck"; computed once.
  const std::string& path() const { return path_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  SceneObject* child(std::string_view name) const;
  // Resolves a relative path such as "Deck/OpenDeck" below this object.
  SceneObject* find(std::string_view path) const;

  bool active_self() const { return active_; }
  // Own flag set here and on every ancestor.
  bool active_in_hierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (!o->active_) return false;
    return true;
  }
  // Sets or clears the own flag whether it was set or not; every call is traced.
  void set_active(bool value);
  // When the own flag last went from cleared to set, as a count that grows through the scene's
  // life; 0 for an object that has been on since the scene was built. Orders arranged children.
  std::uint64_t switched_on() const { return switched_on_; }

  // The transform and what the object shows are read freely and changed through these, so that
  // each change is noted (see changed_at()): a front end redoes only what changed.
  const Vec3& local_position{position_};
  void set_local_position(Vec3 position);  // noted when it changes, not traced
  const Vec3& local_scale() const { return scale_; }
  void set_local_scale(Vec3 scale);  // traced when it changes

  const UiData& ui{ui_};
  // For changing what the object shows: every call counts as a change of this object.
  UiData& edit_ui() {
    note_change();
    return ui_;
  }

  // Its place among the scene's objects: 0 for the root, then 1, 2, ... in the order they were
  // added. Dense, so that a front end keeps what it works out for an object in a plain array.
  std::uint32_t index() const { return index_; }
  // When this object's own transform, UI data, active flag or slider last changed, and when any
  // object below it last did, as values of Scene::changes(); 0 for never since it was made.
  // Nothing else changes how an object is laid out or looks.
  std::uint64_t changed_at() const { return changed_at_; }
  std::uint64_t below_changed_at() const { return below_changed_at_; }
  // Notes a change of this object (its ancestors learn that something below them changed).
  void note_change();

  Scene& scene() const { return *scene_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  Component* component(std::string_view type_name) const;

 private:
  friend class Scene;
  Scene* scene_;
  SceneObject* parent_;
  std::string name_;
  std::string path_;
  bool active_;
  std::uint64_t switched_on_ = 0;
  std::uint32_t index_ = 0;
  std::uint64_t changed_at_ = 0, below_changed_at_ = 0;
  Vec3 position_;
  Vec3 scale_{1, 1, 1};
  UiData ui_;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace toydeck
