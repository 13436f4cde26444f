// SPDX-License-Identifier: MIT
#pragma once
// The scene runtime: the scene list, the running scene, the frame loop, input for the current
// frame, the guard around every entry point, and the services it is given.
#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ad_client.h"
#include "engine/game_time.h"
#include "engine/log_sink.h"
#include "engine/reachability.h"
#include "engine/redraw_request.h"
#include "engine/scene.h"
#include "engine/sound_output.h"
#include "engine/trace.h"

namespace toydeck {

class Component;
class SceneObject;
class TypeRegistry;
struct Action;

enum class Key { Escape };

// The services a runtime is given: the real or fake implementations of everything outside it.
// Null members get a quiet default (no log, always reachable, no sound, no adverts).
struct RuntimeServices {
  LogSink* log = nullptr;
  ReachabilityProvider* reachability = nullptr;
  SoundOutput* sound = nullptr;
  AdClient* ads = nullptr;
};

class Runtime {
 public:
  // Fills a fresh scene; throws to refuse (the current scene then stays).
  using SceneBuild = std::function<void(Scene&)>;

  Runtime(const TypeRegistry& types, RuntimeServices services = {});
  ~Runtime();

  const TypeRegistry& types() const { return *types_; }

  // The scene list. Names are looked up here only, never treated as paths.
  void add_scene(std::string name, SceneBuild build);
  bool has_scene(std::string_view name) const;
  // Replaces the running scene at the end of the current frame. An unknown name is an error
  // event and the scene stays.
  void load_scene(std::string_view name);
  Scene* scene() { return scene_.get(); }
  // How many scenes have been put in place so far: a load that failed leaves it unchanged.
  std::uint64_t scenes_installed() const { return scenes_installed_; }
  // Puts a scene built elsewhere (the test scene builder) in place now, as a load would.
  void install(std::unique_ptr<Scene> scene);

  // One turn of the frame loop at game time `now` (not before the previous frame's time).
  void frame(Micros now);
  std::int64_t frame_index() const { return frame_; }  // of the frame running or last run
  // The game time of the next frame that has work (Scene::next_work_due): now() while input,
  // a key, a scene load or the quit waits for it; Scene::kNoWorkDue when nothing is scheduled.
  // A host may run the frames before it late, all at once, without changing what they do.
  Micros next_work_due() const;
  Micros now() const { return now_; }

  // Input, taken by the next frame.
  void press_key(Key key);
  void click(SceneObject& button);
  void post(std::function<void()> input);  // a script's command, run in the next input step
  // True in the one frame in which the key went down.
  bool key_down(Key key) const;

  void quit();
  bool quit_requested() const { return quit_; }

  // The app's own log lines (trace `log` and the log sink).
  void log(std::string_view text);
  // A runtime error: an `error` trace event and an error log line.
  void report_error(std::string_view kind, std::string_view detail);
  // Runs an entry point; NullReference and other exceptions become errors and the frame goes on.
  template <class F>
  void guarded(const Component* owner, std::string_view entry, F&& fn) {
    try {
      fn();
    } catch (...) {
      report_current_exception(owner, entry);
    }
  }
  void run(const Action& action);

  Reachability reachability();
  AdClient& ads() { return *ads_; }
  // Asks the window for a frame; see redraw_request.h for when that is needed.
  RedrawRequest& redraw() { return redraw_; }
  SoundOutput& sound() { return *sound_; }

  void add_trace_sink(TraceSink& sink) { sinks_.push_back(&sink); }
  bool tracing() const { return !sinks_.empty(); }
  void trace(std::string ev, nlohmann::json data = nlohmann::json::object());

 private:
  void report_current_exception(const Component* owner, std::string_view entry);
  void apply_scene_load();

  const TypeRegistry* types_;
  RuntimeServices services_;
  std::unique_ptr<SoundOutput> null_sound_;
  std::unique_ptr<AdClient> ads_;
  SoundOutput* sound_;
  std::unordered_map<std::string, SceneBuild> scenes_;
  std::unique_ptr<Scene> scene_;
  std::uint64_t scenes_installed_ = 0;
  std::string pending_load_;
  bool load_requested_ = false;
  std::int64_t frame_ = -1;
  Micros now_ = 0;
  Micros previous_ = 0;
  // One bit per Key: pressed since the last frame, and down in this one.
  std::bitset<64> keys_pressed_next_;
  std::bitset<64> keys_down_;
  std::vector<std::function<void()>> inputs_;
  bool quit_ = false;
  RedrawRequest redraw_;
  std::vector<TraceSink*> sinks_;
};

}  // namespace toydeck
