// SPDX-License-Identifier: MIT
// The app in the page: the desktop's window, runtime and shell, driven by the browser's
// animation frames instead of a loop of its own. Each animation frame runs the frames due at the
// fixed step (those missed run undrawn) and draws only when the picture changed. There are no
// threads here: adverts load by game time, clips decode on first play, and the sound is mixed
// in step with game time and queued to the browser's audio.
#include <emscripten/emscripten.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "app/captions/caption_track.h"
#include "app/content/content.h"
#include "app/window/settings.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/offline_output.h"
#include "engine/runtime.h"
#include "engine/scene_file/registered_scenes.h"
#include "platform/ads/creatives.h"
#include "platform/ads/scripted_ad_client.h"
#include "platform/log/terminal_log.h"
#include "platform/sdl/desktop_window.h"
#include "platform/web/browser_reachability.h"
#include "platform/web/browser_storage.h"
#include "ui/frame_loop.h"
#include "ui/frame_pacer.h"

namespace toydeck::platform {

namespace {

constexpr const char* kScenes = "/usr/share/toydeck";
constexpr const char* kClips = "/usr/share/toydeck/clips";  // Ogg Vorbis, found as a clip pack
constexpr const char* kCaptionsSetting = "captions";

// The sound device: samples mixed for each frame are queued; SDL hands them to the page's audio
// context, which the first tap has let start. While nothing sounds the device is paused, so an
// idle page runs no audio callbacks; the first sound after a silence starts at once.
class QueuedSound {
 public:
  QueuedSound() {
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    SDL_AudioSpec want{};
    want.freq = audio::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_) pause(true);
  }
  ~QueuedSound() {
    if (device_) SDL_CloseAudioDevice(device_);
  }
  void queue(std::span<const float> samples) {
    if (!device_ || samples.empty()) return;
    const bool silent =
        std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0f; });
    if (silent && SDL_GetQueuedAudioSize(device_) == 0) {
      if (playing_) pause(true);
      return;
    }
    SDL_QueueAudio(device_, samples.data(), Uint32(samples.size_bytes()));
    if (!playing_) pause(false);
  }

 private:
  // SDL's pause only feeds silence: the page's audio context is suspended too, or its audio
  // callbacks go on waking the page.
  void pause(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    playing_ = !paused;
    EM_ASM(
        {
          const sdl = Module["SDL2"];
          const context = sdl && sdl.audioContext;
          if (context) $0 ? context.suspend() : context.resume();
        },
        paused);
  }

  SDL_AudioDeviceID device_ = 0;
  bool playing_ = false;
};

struct WebApp {
  std::unique_ptr<app::Content> content;
  app::Settings settings;
  CaptionStrip strip;
  bool strip_changed = true;
  std::unique_ptr<DesktopWindow> window;
  TerminalLog log;
  BrowserReachability network;
  std::unique_ptr<ScriptedAdClient> ads;
  std::unique_ptr<QueuedSound> device;
  std::unique_ptr<audio::OfflineOutput> sound;
  std::unique_ptr<app::CaptionTrack> captioned;
  std::unique_ptr<Runtime> runtime;
  std::shared_ptr<scene_file::RegisteredScenes> scenes;
  FramePacer pacer;
  bool shown_once = false;

  // The same turn of the frame loop as the desktop's (ui/frame_loop.h), driven by the browser:
  // input in, the frames that are due at the fixed step, one draw, the workers' turn.
  FrameLoop loop{pacer,
                 {.input =
                      [this] {
                        window->pump_events(*runtime);
                        return !runtime->quit_requested();
                      },
                  .before_frames = [] {},
                  .frame =
                      [this](Micros t) {
                        ads->advance(t);
                        runtime->frame(t);
                        return !runtime->quit_requested();
                      },
                  .draw = [this] { draw(); },
                  .next_work = nullptr}};  // the browser calls back at its own rate
  double step_started = 0;

  // One animation frame. With `window.toydeckSteps` set to an array (the benchmark does), each
  // step that drew adds how long it took, in milliseconds.
  void step() {
    step_started = emscripten_get_now();
    loop.step();  // the browser calls again at its next animation frame (or timer): no wait here
  }

  void draw() {
    const bool strip_toggled = std::exchange(strip_changed, false);
    const bool caption_changed = captioned->show_in(strip);  // every frame: it follows the sound
    if (strip_toggled || caption_changed) runtime->redraw().request();
    const bool drew = window->present(runtime->scene(), ads->on_screen(), runtime->redraw().take());
    pace(drew);
    if (!drew) return;
    if (!shown_once) {
      shown_once = true;
      EM_ASM({ window.toydeckFirstFrame = performance.now(); });
    }
    EM_ASM(
        {
          if (window.toydeckSteps) window.toydeckSteps.push($0);
        },
        emscripten_get_now() - step_started);
  }

  // While frames draw, the loop follows the browser's animation frames; once a second goes by
  // with nothing drawn, it wakes on a plain timer, ten times a second, and runs the frames due
  // then: the same frames at the same game times (those between wakes undrawn, as missed frames
  // are), but the browser's compositor stops waking for a page that shows no change. The first
  // frame that draws puts it back on animation frames, and so does any input (wake()), at once.
  void pace(bool drew) {
    const bool animating = drew || quiet_steps < kQuietSteps;
    quiet_steps = drew ? 0 : quiet_steps + 1;
    if (animating == on_animation_frames) return;
    on_animation_frames = animating;
    if (animating)
      emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    else
      emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 100);
  }
  void wake() {
    quiet_steps = 0;
    if (on_animation_frames) return;
    on_animation_frames = true;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    step();  // the input is acted on now, not at the timer's next wake
  }
  static constexpr int kQuietSteps = 60;
  int quiet_steps = 0;
  bool on_animation_frames = true;
};

WebApp* the_app = nullptr;

void step_the_app() {
  if (the_app) the_app->step();
}

bool start(WebApp& a) {
  a.content = std::make_unique<app::Content>(app::ContentOptions{kScenes, kClips});
  const app::Content& content = *a.content;
  const app::ContentPaths& paths = content.paths();
  if (!content.report_scene_list()) return false;
  const auto settings_file = app::Settings::default_file();
  restore_from_browser_storage(settings_file);
  std::string problem;
  a.settings = app::Settings::load(settings_file, problem);
  if (!problem.empty()) std::fprintf(stderr, "toydeck: %s\n", problem.c_str());
  a.strip.on = a.settings.get_bool(kCaptionsSetting, true);

  DesktopWindowOptions window_options;
  window_options.content_folder = paths.scenes;
  window_options.close_full_screen = [&a] { return a.ads && a.ads->close_full_screen(); };
  window_options.toggle_captions = [&a] {
    a.strip.on = !a.strip.on;
    a.strip_changed = true;
    a.settings.set_bool(kCaptionsSetting, a.strip.on);
    std::string why;
    if (a.settings.save(why))
      keep_in_browser_storage(app::Settings::default_file());
    else
      std::fprintf(stderr, "toydeck: %s\n", why.c_str());
  };
  window_options.rosters = [&content](std::string_view name) -> const scene_file::RosterTable* {
    auto it = content.rosters().find(name);
    return it == content.rosters().end() ? nullptr : &it->second;
  };
  std::string error;
  a.window = DesktopWindow::open(window_options, error);
  if (!a.window) {
    std::fprintf(stderr, "toydeck: %s\n", error.c_str());
    return false;
  }
  a.window->renderer().set_captions(&a.strip);

  auto creatives = read_creatives(paths.scenes / "ads" / "creatives.yaml");
  a.ads = std::make_unique<ScriptedAdClient>(
      &a.network, creatives.empty() ? std::vector{scripted_creative()} : creatives);
  a.device = std::make_unique<QueuedSound>();
  a.sound = std::make_unique<audio::OfflineOutput>(
      paths.clip_folders(), [&a](std::string_view m) { a.log.write(LogLevel::Error, m); },
      [&a](std::span<const float> samples) { a.device->queue(samples); }, content.packs());
  if (!content.caption_problem().empty())
    a.log.write(LogLevel::Error, "captions: " + content.caption_problem());
  a.captioned = std::make_unique<app::CaptionTrack>(*a.sound, content.caption_words(),
                                                    paths.clip_folders(), content.packs());
  a.runtime = std::make_unique<Runtime>(
      content.types(), RuntimeServices{&a.log, &a.network, a.captioned.get(), a.ads.get()});
  scene_file::LoadOptions options = content.load_options();
  options.on_warning = [&a](const scene_file::Problem& p) {
    a.log.write(LogLevel::Error, to_string(p));
  };
  a.scenes = scene_file::register_scenes(*a.runtime, content.scene_loader(std::move(options)));
  a.runtime->load_scene("Menu");
  return true;
}

}  // namespace

}  // namespace toydeck::platform

using toydeck::platform::the_app;

extern "C" {

// Called by the page on the first tap, inside the gesture, so that sound may start.
EMSCRIPTEN_KEEPALIVE void toydeck_app_start() {
  if (the_app) return;
  auto* app = new toydeck::platform::WebApp;
  if (!toydeck::platform::start(*app)) {
    EM_ASM({ window.toydeckFailed = true; });
    return;
  }
  the_app = app;
  emscripten_set_main_loop(toydeck::platform::step_the_app, 0, false);
}

// The browser's Back button: the phone's Back key, given to the window as Escape, so it closes
// what is on top first (the inspector, the list of keys, the search, an effect display) in the
// one order every Escape follows (ui/key_input.h), and only then is Back.
EMSCRIPTEN_KEEPALIVE void toydeck_app_back() {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
  }
}

// The viewport's size in CSS pixels: the window's (the canvas gets the display's pixels).
EMSCRIPTEN_KEEPALIVE void toydeck_app_resize(int width, int height) {
  if (the_app && width > 0 && height > 0)
    SDL_SetWindowSize(the_app->window->sdl_window(), width, height);
}

// A tap, a key or a touch came: the loop goes back to animation frames at once.
EMSCRIPTEN_KEEPALIVE void toydeck_app_wake() {
  if (the_app) the_app->wake();
}

// The page's online and offline events.
EMSCRIPTEN_KEEPALIVE void toydeck_app_online(int online) {
  if (the_app) the_app->network.set_online(online != 0);
}

}  // extern "C"
