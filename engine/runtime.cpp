// SPDX-License-Identifier: MIT
#include "engine/runtime.h"

#include <typeinfo>

#include "engine/action.h"
#include "engine/component.h"
#include "engine/component_type.h"
#include "engine/object.h"
#include "engine/tracing_ad_client.h"

namespace toydeck {

// Drives one scene at a time, frame by frame, and reports what happens to the trace sinks and the
// log. Clicks, posted input and keys are queued and taken up at the start of the next frame(). A
// scene load is likewise only a request until the frame's hooks, calls and sequences have run, so
// code of the old scene is not destroyed while it runs in one of them. Without a sound service, a
// null output stands in, so sound_ needs no check.
Runtime::Runtime(const TypeRegistry& types, RuntimeServices services)
    : types_(&types),
      services_(services),
      null_sound_(std::make_unique<NullSoundOutput>()),
      ads_(std::make_unique<TracingAdClient>(*this, services.ads)),
      sound_(services.sound ? services.sound : null_sound_.get()) {}

Runtime::~Runtime() {
  // The scene refers back to this runtime, so it goes while the other members still exist.
  scene_.reset();
  sound_->clear_voices(now_);
}

void Runtime::add_scene(std::string name, SceneBuild build) {
  scenes_[std::move(name)] = std::move(build);
}

bool Runtime::has_scene(std::string_view name) const {
  return scenes_.find(std::string(name)) != scenes_.end();
}

void Runtime::load_scene(std::string_view name) {
  if (!has_scene(name)) {
    report_error("unknown_scene", "no scene named \"" + std::string(name) + "\" in the scene list");
    return;
  }
  // A later request in the same frame replaces this one. An unknown name returned above and leaves
  // an earlier request standing.
  pending_load_ = std::string(name);
  load_requested_ = true;
}

void Runtime::install(std::unique_ptr<Scene> scene) {
  // The old scene, its components, delayed calls and sequences end here, and its voices with it.
  scene_.reset();
  sound_->clear_voices(now_);
  scene_ = std::move(scene);
  ++scenes_installed_;
  // Traced before finish_build(), so whatever that traces follows the scene's own line.
  trace("scene", {{"name", scene_->name()}});
  scene_->finish_build();
}

void Runtime::apply_scene_load() {
  // Cleared before building, so a failed load is not tried again each frame.
  load_requested_ = false;
  auto next = std::make_unique<Scene>(*this, pending_load_);
  try {
    scenes_.at(pending_load_)(*next);
  } catch (const std::exception& e) {
    report_error("scene_load", "scene \"" + pending_load_ + "\" failed to load: " + e.what());
    // The half-built scene is dropped and the current one carries on, since install() has not been
    // reached.
    return;
  }
  install(std::move(next));
}

void Runtime::frame(Micros now) {
  ++frame_;
  // The first frame has no earlier one, so its elapsed time is 0 and animations do not jump.
  previous_ = frame_ == 0 ? now : now_;
  now_ = now;

  // 1. Input for this frame.
  keys_down_ = std::exchange(keys_pressed_next_, {});
  std::vector<std::function<void()>> inputs;
  // Swapped out first: input queued while these run waits for the next frame and cannot disturb
  // the loop.
  inputs.swap(inputs_);
  for (auto& input : inputs) guarded(nullptr, "input", input);

  if (scene_) {
    scene_->run_first_frame_hooks();               // 2.
    scene_->run_frame_hooks();                     // 3.
    scene_->run_delayed_calls(now_);               // 4.
    scene_->run_sequences(now_);                   // 5.
    scene_->advance_animations(now_ - previous_);  // 6.
  }
  if (load_requested_) apply_scene_load();  // 7.
  sound_->end_frame(now_);                  // 8. (the front end renders)
}

void Runtime::press_key(Key key) {
  // Down for one frame only: pressed between frames 4 and 5, a key reads as down during 5 and is
  // up again in 6 unless pressed anew.
  keys_pressed_next_.set(static_cast<std::size_t>(key));
}

bool Runtime::key_down(Key key) const {
  return keys_down_.test(static_cast<std::size_t>(key));
}

// Whether the button can be pressed is judged when the input runs, not here, so an earlier input
// of the same frame may still hide it.
void Runtime::click(SceneObject& button) {
  SceneObject* target = &button;
  inputs_.push_back([this, target] {
    // Every press of a button is traced, a dropped one with why: a hidden button cannot be
    // pressed, and one with no actions (`button: []`) presses nothing.
    const char* ignored = !target->active_in_hierarchy() ? "hidden"
                          : target->ui.on_click.empty()  ? "disabled"
                                                         : nullptr;
    if (tracing()) {
      nlohmann::json data = {{"obj", target->path()}};
      if (ignored) data["ignored"] = ignored;
      trace("click", std::move(data));
    }
    if (ignored) return;
    auto actions = target->ui.on_click;  // an action may change the list
    for (const Action& a : actions) run(a);
  });
}

void Runtime::post(std::function<void()> input) {
  inputs_.push_back(std::move(input));
}

// Each action has a guard of its own, so one that throws does not keep the rest of a button's list
// from running.
void Runtime::run(const Action& action) {
  if (action.kind == Action::Kind::SetActive) {
    guarded(nullptr, "SetActive", [&] { action.target->set_active(action.value); });
    return;
  }
  guarded(action.component, action.operation->name,
          [&] { action.operation->call(*action.component, action.argument); });
}

void Runtime::quit() {
  if (!quit_) trace("quit");
  quit_ = true;
}

void Runtime::log(std::string_view text) {
  if (tracing()) trace("log", {{"text", text}});
  if (services_.log) services_.log->write(LogLevel::Info, text);
}

void Runtime::report_error(std::string_view kind, std::string_view detail) {
  trace("error", {{"kind", kind}, {"detail", detail}});
  if (services_.log)
    services_.log->write(LogLevel::Error, std::string(kind) + ": " + std::string(detail));
}

void Runtime::report_current_exception(const Component* owner, std::string_view entry) {
  std::string where =
      owner ? std::string(owner->type_name()) + "." + std::string(entry) : std::string(entry);
  try {
    // Rethrows the exception being handled to sort it by type, so this may be called only from
    // within a catch block; elsewhere a bare throw ends the program. The runtime's own kinds
    // derive from std::runtime_error and must be caught before std::exception.
    throw;
  } catch (const NullReference& e) {
    // With owner type "Pager" and entry "Next", an empty Label reads "Pager.Label is empty (in
    // Pager.Next)".
    std::string field = owner ? std::string(owner->type_name()) + "." + e.what() : e.what();
    report_error("null_reference", field + " is empty (in " + where + ")");
  } catch (const NotSupported& e) {
    report_error("not_supported", std::string(e.what()) + " (in " + where + ")");
  } catch (const std::exception& e) {
    report_error("exception", std::string(e.what()) + " (in " + where + ")");
  } catch (...) {
    report_error("exception", "unknown exception (in " + where + ")");
  }
}

Micros Runtime::next_work_due() const {
  // Any of these needs a frame at once, so the answer is the current time, whatever the scene is
  // waiting for.
  if (!inputs_.empty() || keys_pressed_next_.any() || load_requested_ || quit_) return now_;
  return scene_ ? scene_->next_work_due(now_) : Scene::kNoWorkDue;
}

Reachability Runtime::reachability() {
  return services_.reachability ? services_.reachability->reachability()
                                : Reachability::LocalAreaNetwork;
}

void Runtime::trace(std::string ev, nlohmann::json data) {
  if (sinks_.empty()) return;
  // Events from before the first frame, when frame_ is still negative, are filed under frame 0.
  TraceEvent event{frame_ < 0 ? 0 : frame_, now_, std::move(ev), std::move(data)};
  for (TraceSink* sink : sinks_) sink->on_event(event);
}

}  // namespace toydeck
