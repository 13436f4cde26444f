// SPDX-License-Identifier: MIT
#include "app/headless/script_runner.h"

#include <cmath>
#include <cstdio>

#include "engine/component_type.h"
#include "engine/scene.h"
#include "engine/slider.h"
#include "platform/ads/scripted_ad_client.h"
#include "platform/sdl/snapshot.h"
#include "ui/hit_test.h"
#include "ui/key_input.h"
#include "ui/pointer_input.h"
#include "ui/viewport.h"

namespace toydeck::app {

namespace {

// Anything else counts as "lan", which is the only word left once check_words has passed the
// command.
Reachability reachability_named(const std::string& word) {
  if (word == "none") return Reachability::NotReachable;
  if (word == "carrier") return Reachability::CarrierData;
  return Reachability::LocalAreaNetwork;
}

}  // namespace

// Time comes from the frame's number and the frame rate, so the same script gives the same frame
// times on every run. The adverts move to the new time before the runtime runs the frame, and the
// hook comes after both. Whatever commands posted has then had its frame, so nothing is pending.
void ScriptRunner::step() {
  Micros now = frame_time(next_frame_++, w_.fps);
  w_.ads.advance(now);
  w_.runtime.frame(now);
  if (after_frame_) after_frame_();
  inputs_pending_ = false;
}

// A frame that falls exactly on t is still run. If the next frame is already later than t, none is
// run.
void ScriptRunner::run_until(Micros t) {
  while (!quit() && frame_time(next_frame_, w_.fps) <= t) step();
}

// Success is read from the count of installed scenes, which must have grown once the first frame
// has run. Call run and finish only after this returned true: the commands use the runtime's
// current scene.
bool ScriptRunner::start(const std::string& scene) {
  const auto before = w_.runtime.scenes_installed();
  w_.runtime.load_scene(scene);
  step();
  return w_.runtime.scenes_installed() > before;
}

// Quitting ends the script quietly: the commands left over are skipped and it is not an error.
void ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
  for (const ScriptCommand& c : commands) {
    if (quit()) return;
    execute(c);
  }
}

// Clicks, keys and the like are only posted, and take effect in a later frame. A script whose last
// line is a click would otherwise end before the click did anything.
void ScriptRunner::finish() {
  if (inputs_pending_ && !quit()) step();
}

// A path from the scene root wins over a bare name. A name is looked up second, and if that finds
// nothing the count tells an ambiguous name from a missing one.
SceneObject& ScriptRunner::object_at(const ScriptCommand& c, const std::string& path) {
  Scene& scene = *w_.runtime.scene();
  if (SceneObject* o = scene.find(path)) return *o;
  if (SceneObject* o = scene.find_named(path)) return *o;
  std::size_t n = scene.count_named(path);
  throw ScriptError(c.line, n > 1 ? "'" + path + "' names " + std::to_string(n) +
                                        " objects in scene '" + scene.name() +
                                        "'; give its path from the scene root"
                                  : "no object '" + path + "' in scene '" + scene.name() + "'");
}

// Wait, frames, scene and reload run frames themselves. Commands that act through the scene post
// their work or hand it to the keys and set inputs_pending_, so several in a row share the next
// frame. The words were checked by the parser; here they are checked against the scene as it is
// now.
void ScriptRunner::execute(const ScriptCommand& c) {
  Runtime& rt = w_.runtime;
  static const std::string none;
  const std::string& a0 = c.args.empty() ? none : c.args[0];
  if (c.name == "wait") {
    // Counted from the time of the last frame run, so waits in a row add up.
    run_until(rt.now() + seconds_to_micros(parse_seconds(a0)));
  } else if (c.name == "frames") {
    for (long n = std::stol(a0); n > 0 && !quit(); --n) step();
  } else if (c.name == "scene") {
    if (!rt.has_scene(a0))
      throw ScriptError(c.line, "no scene named '" + a0 + "' in the scene list");
    // The load is posted, so its failure shows only after the step, as a count of installed scenes
    // that has not changed.
    const auto before = rt.scenes_installed();
    rt.post([&rt, a0] { rt.load_scene(a0); });
    step();  // the load applies at the end of that frame
    if (rt.scenes_installed() == before)
      throw SceneLoadFailed(c.line, "the scene '" + a0 + "' failed to load");
  } else if (c.name == "advert") {
    // As a tap in the window: the full-screen advert when one is shown, else a banner that
    // promotes a scene.
    const std::vector<platform::AdView> views = w_.ads.on_screen();
    const platform::AdView* advert = platform::full_screen_advert(views);
    const std::function<bool()> close = [this] { return w_.ads.close_full_screen(); };
    if (a0 == "close") {
      if (!advert) throw ScriptError(c.line, "no full-screen advert is shown to close");
      platform::post_close_full_screen(rt, close);
    } else {
      // A banner is looked for only when no full-screen advert is up. The loop does not stop at
      // the first match, so the last banner that promotes a scene is taken. A full-screen advert
      // without a scene does not fall back to a banner: it is an error below.
      if (!advert)
        for (const platform::AdView& v : views)
          if (v.kind == platform::AdKind::Banner && !v.creative.scene.empty()) advert = &v;
      if (!advert || advert->creative.scene.empty())
        throw ScriptError(c.line, "no advert on screen promotes a scene");
      platform::post_open_advert(rt, *advert, &close);
    }
    inputs_pending_ = true;
  } else if (c.name == "reload") {
    if (!w_.reload) throw ScriptError(c.line, "reload is not available in this run");
    w_.reload();  // a file with errors leaves the scene as it is: `error` events tell why
    step();       // a load applies at the end of that frame
  } else if (c.name == "click") {
    SceneObject& o = object_at(c, a0);
    // An object with click actions is accepted even if it is not marked as a button.
    if (!o.ui.is_button && o.ui.on_click.empty())
      throw ScriptError(c.line, "'" + a0 + "' is not a button");
    rt.click(o);
    inputs_pending_ = true;
  } else if (c.name == "key") {
    // Safe to dereference because check_words refused names that key_named does not know.
    press(*platform::key_named(a0));
    inputs_pending_ = true;
  } else if (c.name == "call") {
    call(c);
  } else if (c.name == "set") {
    // The object is looked up now, so a wrong path is reported with this command's line; the
    // change itself waits for the next frame.
    SceneObject* o = &object_at(c, a0);
    bool on = c.args[1] == "on";
    rt.post([o, on] { o->set_active(on); });
    inputs_pending_ = true;
  } else if (c.name == "slider") {
    Slider* s = object_at(c, a0).component<Slider>();
    if (!s) throw ScriptError(c.line, "'" + a0 + "' has no Slider");
    float v = std::stof(c.args[1]);
    rt.post([s, v] { s->set_value(v); });
    inputs_pending_ = true;
  } else if (c.name == "net") {
    // Takes effect at once and is not marked as pending, so a script that ends with it gets no
    // extra frame.
    w_.network.set(reachability_named(a0));
  } else if (c.name == "ads") {
    if (c.args[1] == "never")
      w_.ads.set_load_after(std::nullopt);
    else
      w_.ads.set_load_after(seconds_to_micros(parse_seconds(c.args[1])));
  } else if (c.name == "type") {
    type(c);
    inputs_pending_ = true;
  } else if (c.name == "scroll") {
    if (!keys_.scroll_results(key_screen(), std::stoi(a0)))
      throw ScriptError(c.line, "no search results are shown to scroll");
  } else if (c.name == "choose") {
    const std::size_t row = std::stoul(a0);
    if (!keys_.choose_result(key_screen(), row))
      throw ScriptError(c.line, "the search shows no result " + a0 + " to choose");
    inputs_pending_ = true;
  } else if (c.name == "locate" && c.args.size() == 2) {
    if (a0 != "result") throw ScriptError(c.line, "expected 'locate PATH' or 'locate result N'");
    locate_result(c);
  } else if (c.name == "locate") {
    SceneObject& o = object_at(c, a0);
    // A run without a locate function gives the same empty answer as an object that is not drawn.
    std::string where = w_.locate ? w_.locate(o) : "";
    if (where.empty()) throw ScriptError(c.line, "'" + a0 + "' is not drawn in this frame");
    std::printf("locate %s %s\n", a0.c_str(), where.c_str());
    // Flushed at once, so a program reading the output through a pipe has the answer before the
    // next command runs.
    std::fflush(stdout);
  } else if (c.name == "snapshot") {
    if (!w_.snapshot) throw ScriptError(c.line, "snapshot is not available in this build");
    if (w_.front) {
      // Called for its effect only: it lays out the current scene and lets the keys follow it, so
      // that the focus and search view handed to the snapshot belong to this frame.
      key_screen();
      *w_.front = {nullptr, nullptr, keys_.focused(w_.runtime.scene()), &keys_.search().view(),
                   keys_.key_help()};
    }
    try {
      w_.snapshot(a0);
    } catch (const std::exception& e) {
      // Whatever went wrong, such as a file that clashes with another output, is reported as an
      // error of this script line.
      throw ScriptError(c.line, e.what());
    }
  }
}

// A key goes down on the frame as it would be on screen, adverts included.
// The frame as it would be on screen, adverts included, for the keys to act on.
platform::KeyScreen ScriptRunner::key_screen() {
  // adverts_ and this function are members, not locals, because the returned screen carries
  // pointers that must still be good after the return. The next call refills adverts_, so use a
  // screen before asking for another.
  if (!close_full_screen_)
    close_full_screen_ = [ads = &w_.ads] { return ads->close_full_screen(); };
  // Laid out afresh on each call, since frames or a scene load may have changed the scene since
  // the last one.
  platform::lay_out(w_.runtime.scene()->root(), layout_);
  adverts_ = w_.ads.on_screen();
  platform::KeyScreen screen{w_.runtime,          layout_, platform::full_screen_advert(adverts_),
                             &close_full_screen_, nullptr, &w_.rosters};
  // The keys must catch up with the screen before they act on it; callers press, type and scroll
  // right after this.
  keys_.follow(screen);
  return screen;
}

void ScriptRunner::press(platform::AppKey key) {
  keys_.press(key_screen(), key);
}

// type TEXT: what a person types, into the field that has the focus.
void ScriptRunner::type(const ScriptCommand& c) {
  std::string text;
  // Words are joined by one space however they were spaced in the script; quoted text comes as a
  // single word and stays as it is.
  for (const std::string& word : c.args) text += (text.empty() ? "" : " ") + word;
  if (!keys_.type(key_screen(), text))
    throw ScriptError(c.line,
                      "nothing takes typing here: 'key /' puts the focus in the search field");
}

// locate result N: where the search's N-th result is drawn in the app's 540x960 window.
void ScriptRunner::locate_result(const ScriptCommand& c) {
  // The screen itself is not needed, but making it brings the search view up to date before its
  // rows are read.
  key_screen();
  const auto& rows = keys_.search().view().rows;
  // The parser does not check this number. A word that does not convert leaves n at 0, which the
  // range test below refuses with the same message as a row that is not shown.
  std::size_t n = 0;
  try {
    n = std::stoul(c.args[1]);
  } catch (const std::exception&) {
  }
  if (n < 1 || n > rows.size())
    throw ScriptError(c.line, "the search shows " + std::to_string(rows.size()) +
                                  " result(s), not '" + c.args[1] + "'");
  const auto viewport =
      platform::Viewport::fit(platform::kSnapshotWidth, platform::kSnapshotHeight);
  // Rows are laid out in the view's own units, so they are scaled to window pixels before the
  // centre is taken; int() then drops the fraction.
  const Vec2 centre = viewport.to_pixels(rows[n - 1].rect).center();
  std::printf("locate result %zu %d %d %s\n", n, int(centre.x), int(centre.y),
              rows[n - 1].code.c_str());
  std::fflush(stdout);
}

// call [PATH] Component.Operation [ARG]
void ScriptRunner::call(const ScriptCommand& c) {
  const TypeRegistry& types = w_.runtime.types();
  // Splits at the last dot and looks the front part up as a component. The type is null if there
  // is no dot or no such component.
  auto split = [&](const std::string& word) -> std::pair<const ComponentType*, std::string> {
    auto dot = word.rfind('.');
    if (dot == std::string::npos) return {nullptr, {}};
    return {types.find(word.substr(0, dot)), word.substr(dot + 1)};
  };
  std::size_t at = 0;
  std::string path;
  // The second word decides the form. In "call Hall/Door Door.Open" it names a known component, so
  // the first word is a path. In "call Door.Open slowly" it does not, so the operation is the
  // first word and "slowly" its argument.
  if (c.args.size() >= 2 && split(c.args[1]).first) {
    path = c.args[0];
    at = 1;
  }
  auto [type, op_name] = split(c.args[at]);
  if (!type)
    throw ScriptError(
        c.line, "expected Component.Operation with a known component, got '" + c.args[at] + "'");
  const bool has_arg = c.args.size() > at + 1;
  // Three words fit only when the first is a path: with at = 1 the limit is 3, with at = 0 it is
  // 2.
  if (c.args.size() > at + 2) throw ScriptError(c.line, "too many words after the operation");
  // An operation that exists but is not public gets the same message as one that does not exist.
  const OperationInfo* op = type->operation(op_name);
  if (!op || !op->is_public)
    throw ScriptError(c.line,
                      type->name + " has no operation '" + op_name + "' that content may call");
  if (op->takes_text && !has_arg)
    throw ScriptError(c.line, type->name + "." + op_name + " needs an argument");
  if (!op->takes_text && has_arg)
    throw ScriptError(c.line, type->name + "." + op_name + " takes no argument");

  Component* target = nullptr;
  if (!path.empty()) {
    target = object_at(c, path).component(type->name);
    if (!target) throw ScriptError(c.line, "'" + path + "' has no " + type->name);
  } else {
    // Without a path the component must be the only one of its type in the scene. The loop goes
    // through all of them to count, so the error can say how many there are.
    int found = 0;
    for (Component* comp : w_.runtime.scene()->components())
      if (&comp->type() == type) target = comp, ++found;
    if (found != 1)
      throw ScriptError(
          c.line, found == 0 ? "no " + type->name + " in scene '" + w_.runtime.scene()->name() + "'"
                             : std::to_string(found) + " components " + type->name +
                                   " in the scene; give the object's path");
  }
  Action action{Action::Kind::Call, nullptr, target, op, has_arg ? c.args[at + 1] : "", true};
  // The action is captured by value, since the local one is gone by the time the next frame runs
  // it.
  w_.runtime.post([&rt = w_.runtime, action] { rt.run(action); });
  inputs_pending_ = true;
}

}  // namespace toydeck::app
