// SPDX-License-Identifier: MIT
#include "engine/scene_builder.h"

#include <stdexcept>

#include "engine/sound_source.h"

namespace toydeck {

// Builds a scene from paths, making objects as they are first named, and then hands it to the
// runtime. Until install() the builder owns the scene; afterwards it keeps only a pointer, through
// which object() still adds.
SceneBuilder::SceneBuilder(Runtime& runtime, std::string name)
    : runtime_(runtime), scene_(std::make_unique<Scene>(runtime, std::move(name))) {}

SceneObject& SceneBuilder::object(std::string_view path, bool active) {
  Scene& s = installed_ ? *installed_ : *scene_;
  SceneObject* at = &s.root();
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    bool leaf = slash == std::string_view::npos;
    SceneObject* next = at->child(name);
    // `active` applies only to a newly made last object; an existing one keeps its state. An empty
    // path gives the root.
    if (!next) next = &s.add_object(at, std::string(name), leaf ? active : true);
    at = next;
    path = leaf ? std::string_view() : path.substr(slash + 1);
  }
  return *at;
}

void SceneBuilder::objects(std::string_view parent, const std::vector<std::string>& names,
                           bool active) {
  for (const std::string& n : names) object(std::string(parent) + "/" + n, active);
}

SoundSource& SceneBuilder::sound(std::string_view path) {
  return add<SoundSource>(path);
}

Scene& SceneBuilder::install() {
  if (installed_) throw std::logic_error("scene installed twice");
  // Taken before the move, which leaves scene_ null.
  installed_ = scene_.get();
  runtime_.install(std::move(scene_));
  return *installed_;
}

}  // namespace toydeck
