// SPDX-License-Identifier: MIT
#include "engine/object.h"

#include "engine/component.h"
#include "engine/component_type.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace toydeck {

// Keeps the nodes of the scene tree in step as they are looked up, switched and moved. A setter
// stores the new value and then calls note_change(), which takes a new count from the scene and
// passes it up through the ancestors. Counts, trace output and activation go through scene_, and
// nothing is traced until that scene is built.
SceneObject::SceneObject(Scene& scene, SceneObject* parent, std::string name, bool active)
    : scene_(&scene), parent_(parent), name_(std::move(name)), active_(active) {
  // Only a parent that has a parent itself adds a prefix, so the root's name stays out of paths:
  // under the root, "Belt" is "Belt" and its child "Deck" is "Belt/Deck".
  if (parent_ && parent_->parent_) {
    path_.reserve(parent_->path_.size() + 1 + name_.size());  // sized once
    path_.append(parent_->path_).append(1, '/').append(name_);
  } else
    path_ = name_;
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::child(std::string_view name) const {
  for (SceneObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

// An empty path gives this object, and a missing step gives null. Among children of the same name
// the first wins.
SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* at = this;
  while (at && !path.empty()) {
    auto slash = path.find('/');
    at = at->child(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

void SceneObject::set_active(bool value) {
  // Read before the flag changes. Clearing can never activate, so it counts as true and skips the
  // walk up.
  bool was_in_hierarchy = !value || active_in_hierarchy();
  if (value && !active_) switched_on_ = scene_->next_switch_on();
  if (value != active_) {
    active_ = value;
    note_change();
    // An arranged parent places its children by which are on, and in what order.
    if (parent_ && parent_->ui_.arrange.columns > 0) parent_->note_change();
  }
  Runtime& rt = scene_->runtime();
  if (rt.tracing() && scene_->built()) rt.trace("set_active", {{"obj", path_}, {"value", value}});
  // Comes last, so the flag, the stamps and the trace line are in place first. Under a
  // switched-off ancestor nothing is activated.
  if (value && !was_in_hierarchy && active_in_hierarchy()) scene_->on_activated(*this);
}

void SceneObject::note_change() {
  changed_at_ = scene_->note_change();
  for (SceneObject* o = parent_; o; o = o->parent_) o->below_changed_at_ = changed_at_;
}

void SceneObject::set_local_position(Vec3 position) {
  if (position == position_) return;
  position_ = position;
  note_change();
}

void SceneObject::set_local_scale(Vec3 scale) {
  if (scale == scale_) return;
  scale_ = scale;
  note_change();
  Runtime& rt = scene_->runtime();
  if (rt.tracing() && scene_->built())
    rt.trace("scale", {{"obj", path_}, {"x", scale.x}, {"y", scale.y}, {"z", scale.z}});
}

Component* SceneObject::component(std::string_view type_name) const {
  for (auto& c : components_)
    if (c->type_name() == type_name) return c.get();
  return nullptr;
}

}  // namespace toydeck
