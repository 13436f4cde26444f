#include "engine/scene_builder.h"

#include <stdexcept>

#include "engine/animation_player.h"
#include "engine/slider.h"
#include "engine/sound_source.h"
#include "engine/visibility_timer.h"

namespace toydeck {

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

SoundSource& SceneBuilder::sound(std::string_view path) { return add<SoundSource>(path); }

Scene& SceneBuilder::install() {
  if (installed_) throw std::logic_error("scene installed twice");
  installed_ = scene_.get();
  runtime_.install(std::move(scene_));
  return *installed_;
}

void register_engine_types(TypeRegistry& registry) {
  using Kind = SettingInfo::Kind;
  registry.add(TypeBuilder<SoundSource>("SoundSource")
                   .setting({"clip", Kind::ClipPath, "", {}, {},
                             "the clip it plays, relative to the clip folder; none: silent"})
                   .setting({"volume", Kind::Number, "1", 0.0, {}, "loudness, 1 as recorded"})
                   .setting({"loop", Kind::Flag, "false", {}, {}, "starts over at the clip's end"})
                   .build());
  registry.add(TypeBuilder<Slider>("Slider")
                   .setting({"min", Kind::Number, "0", {}, {}, "the value at the start"})
                   .setting({"max", Kind::Number, "1", {}, {}, "the value at the end"})
                   .setting({"value", Kind::Number, "0", {}, {}, "kept within min..max"})
                   .build());
  // Content may restart an animation from its start.
  registry.add(
      TypeBuilder<AnimationPlayer>("AnimationPlayer")
          .setting({"length", Kind::Number, "1", 0.01, {}, "seconds of one lap"})
          .setting({"loop", Kind::Flag, "false", {}, {}, "starts over at its length"})
          .setting({"speed", Kind::Number, "1", 0.0, 20.0, "game time times this; 0 holds it"})
          .setting({"play_on_start", Kind::Flag, "true", {}, {}, "plays from 0 when built"})
          .setting({"tracks", Kind::Tracks, "", {}, {}, "{target, property, keys: [[t, v], ...]}"})
          .setting({"events", Kind::Events, "", {}, {}, "{time, actions}"})
          .op("Play", &AnimationPlayer::play)
          .build());
  registry.add(TypeBuilder<VisibilityTimer>("VisibilityTimer")
                   .number(&VisibilityTimer::seconds,
                           {"seconds", Kind::Number, "1", 0.0, VisibilityTimer::max_seconds,
                            "the delay of ShowLater and HideLater"})
                   .op("ShowLater", &VisibilityTimer::ShowLater)
                   .op("HideLater", &VisibilityTimer::HideLater)
                   .build());
}

}  // namespace toydeck
