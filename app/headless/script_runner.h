// SPDX-License-Identifier: MIT
#pragma once
// Runs a parsed script against a runtime at a fixed step: each command acts in the next frame,
// as a person's input would; `wait` and `frames` advance time.
#include <functional>
#include <string>
#include <vector>

#include "app/headless/script.h"
#include "engine/reachability.h"
#include "engine/runtime.h"
#include "ui/key_input.h"
#include "ui/layout.h"

namespace toydeck::platform {
class ScriptedAdClient;
}

namespace toydeck::app {

struct ScriptWorld {
  Runtime& runtime;
  FixedReachability& network;
  platform::ScriptedAdClient& ads;
  int fps = 60;
  // Renders the current frame to a PNG; empty when no renderer is built in.
  std::function<void(const std::string& file)> snapshot;
  // Where an object is drawn in the app's window, "x y" in pixels; empty when it is not drawn.
  std::function<std::string(SceneObject& object)> locate;
  // Reads the running scene's file again and requests its load (live reload); false when the
  // file has errors and the scene stays. Empty when the run has no scene files.
  std::function<bool()> reload;
  // What the search fields search; empty: they find nothing.
  platform::RosterLookup rosters;
  // Filled in before each snapshot with what the keys add to the frame (the search, the focus
  // ring, the list of keys), for the snapshot function to draw; null when nothing draws it.
  platform::FrontView* front = nullptr;
};

// A scene the script asked for failed to build (its file has errors).
class SceneLoadFailed : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

class ScriptRunner {
 public:
  explicit ScriptRunner(ScriptWorld world) : w_(std::move(world)) {}

  // Runs frame 0, in which the first scene loads. False when that scene failed to load.
  bool start(const std::string& scene);
  // Throws ScriptError for an unknown path, component or operation, or a bad value.
  void run(const std::vector<ScriptCommand>& commands);
  // Runs frames until the inputs posted by the last commands have acted.
  void finish();
  bool quit() const { return w_.runtime.quit_requested(); }
  // Called after every frame has run (the caption strip follows the sound here).
  void after_each_frame(std::function<void()> fn) { after_frame_ = std::move(fn); }
  std::int64_t frames_run() const { return next_frame_; }

 private:
  void step();
  void run_until(Micros t);
  void execute(const ScriptCommand& c);
  SceneObject& object_at(const ScriptCommand& c, const std::string& path);
  void call(const ScriptCommand& c);

  platform::KeyScreen key_screen();
  void press(platform::AppKey key);
  void type(const ScriptCommand& c);
  void locate_result(const ScriptCommand& c);

  ScriptWorld w_;
  std::function<void()> after_frame_;
  platform::KeyInput keys_;
  platform::Layout layout_;  // of the frame the keys act on
  std::vector<platform::AdView> adverts_;
  std::function<bool()> close_full_screen_;
  std::int64_t next_frame_ = 0;
  bool inputs_pending_ = false;
};

}  // namespace toydeck::app
