// SPDX-License-Identifier: MIT
#include "app/window/desktop.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "app/captions/caption_track.h"
#include "app/content/content.h"
#include "app/window/live_reload.h"
#include "app/window/plan_warmup.h"
#include "app/window/session_recorder.h"
#include "app/window/settings.h"
#include "engine/runtime.h"
#include "engine/scene_file/registered_scenes.h"
#include "platform/ads/creatives.h"
#include "platform/ads/house_ad_client.h"
#include "platform/ads/scripted_ad_client.h"
#include "platform/files/folder_watcher.h"
#include "platform/log/terminal_log.h"
#include "platform/net/linux_reachability.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/sdl_audio_output.h"
#include "ui/frame_loop.h"
#include "ui/frame_pacer.h"

namespace toydeck::app {

namespace {
constexpr const char* kCaptionsSetting = "captions";
// How long the window must have drawn nothing before the warm-up compiles its next scene.
constexpr std::chrono::milliseconds kWarmupAfterStill{300};

// With TOYDECK_TIMINGS set, the wall-clock time each step of starting up ended, for
// scripts/measure-window.sh, which compares them with the time it started the process.
void report_time(const char* step) {
  static const bool wanted = std::getenv("TOYDECK_TIMINGS") != nullptr;
  if (!wanted) return;
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  std::fprintf(stderr, "timing: %s at %lld us\n", step,
               static_cast<long long>(
                   std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count()));
}

// With TOYDECK_TIMINGS set, how long entering a scene held the window: the frames that built it
// and the drawing of its first frame.
void report_scene_entry(const Scene* scene, std::chrono::steady_clock::time_point started) {
  static const bool wanted = std::getenv("TOYDECK_TIMINGS") != nullptr;
  if (!wanted || scene == nullptr) return;
  const auto took = std::chrono::steady_clock::now() - started;
  std::fprintf(
      stderr, "timing: scene %s entered in %lld us\n", scene->name().c_str(),
      static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
}

constexpr const char* kPlaceKeys[] = {"window.x", "window.y", "window.width", "window.height"};

// The window's place as the settings file last kept it, when it holds all four numbers.
std::optional<platform::ScreenRect> remembered_place(const Settings& settings) {
  for (const char* key : kPlaceKeys)
    if (!settings.get(key)) return std::nullopt;
  return platform::ScreenRect{
      settings.get_int(kPlaceKeys[0], 0), settings.get_int(kPlaceKeys[1], 0),
      settings.get_int(kPlaceKeys[2], 0), settings.get_int(kPlaceKeys[3], 0)};
}

void remember_place(Settings& settings, const platform::ScreenRect& r) {
  const int values[] = {r.x, r.y, r.width, r.height};
  for (std::size_t i = 0; i < std::size(kPlaceKeys); ++i)
    settings.set_int(kPlaceKeys[i], values[i]);
}

}  // namespace

int run_desktop(const Content& data, const DesktopArgs& args) {
  report_time("started");
  const ContentPaths& paths = data.paths();
  platform::BoardAdClient* ads_for_window = nullptr;
  platform::DesktopWindowOptions window_options;
  window_options.content_folder = paths.scenes;
  window_options.close_full_screen = [&] {
    return ads_for_window && ads_for_window->close_full_screen();
  };
  // Captions are on unless the person turned them off; C and the CC button turn them over, and
  // the choice is kept for the next run.
  std::string settings_problem;
  Settings settings = Settings::load(Settings::default_file(), settings_problem);
  platform::CaptionStrip strip;
  strip.on = settings.get_bool(kCaptionsSetting, true);
  bool strip_changed = true;
  window_options.toggle_captions = [&] {
    strip.on = !strip.on;
    strip_changed = true;
    settings.set_bool(kCaptionsSetting, strip.on);
    std::string problem;
    if (!settings.save(problem)) std::fprintf(stderr, "toydeck: %s\n", problem.c_str());
  };
  window_options.remembered_place = remembered_place(settings);
  // The search fields search the loader's card tables.
  window_options.rosters = [&data](std::string_view name) -> const scene_file::RosterTable* {
    auto it = data.rosters().find(name);
    return it == data.rosters().end() ? nullptr : &it->second;
  };
  std::string error;
  auto window = platform::DesktopWindow::open(window_options, error);
  if (!window) {
    std::fprintf(stderr,
                 "toydeck: %s\n"
                 "Without a display, run a scene headless instead, for example:\n"
                 "  toydeck run demo/belt.txt --summary --wav belt.wav\n",
                 error.c_str());
    return 1;
  }
  if (!settings_problem.empty()) std::fprintf(stderr, "toydeck: %s\n", settings_problem.c_str());
  window->renderer().set_captions(&strip);
  report_time("window-open");

  if (!data.report_scene_list()) return 1;

  platform::TerminalLog log;
  // A change of the network wakes the frame loop, which may be resting, so that the
  // connectivity indicator follows at once.
  platform::LinuxReachability real_network({.on_change = [] { platform::DesktopWindow::wake(); }});
  // A recorded session must replay headless to the same trace, so while recording the window
  // takes what changes by itself from game time, as a headless run does: reachability is read
  // once before each frame (and each change written as `net`), and adverts load by game time,
  // at the next frame, instead of from a worker thread.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> record_file(
      args.record.empty() ? nullptr : std::fopen(args.record.c_str(), "wb"),
      [](std::FILE* f) { return f ? std::fclose(f) : 0; });
  if (!args.record.empty() && !record_file) {
    std::fprintf(stderr, "toydeck: cannot write the session to %s\n", args.record.c_str());
    return 1;
  }
  std::optional<SessionRecorder> recorder;
  if (record_file) recorder.emplace(record_file.get());
  FixedReachability frame_network;
  ReachabilityProvider& network =
      recorder ? static_cast<ReachabilityProvider&>(frame_network) : real_network;
  std::unique_ptr<platform::BoardAdClient> ad_client;
  platform::ScriptedAdClient* scripted_ads = nullptr;
  const auto creatives_file = paths.scenes / "ads" / "creatives.yaml";
  if (recorder) {
    auto creatives = platform::read_creatives(creatives_file);
    auto scripted = std::make_unique<platform::ScriptedAdClient>(
        &network, creatives.empty() ? std::vector{platform::scripted_creative()} : creatives);
    scripted_ads = scripted.get();
    ad_client = std::move(scripted);
  } else {
    platform::HouseAdOptions ad_options;
    ad_options.creatives_file = creatives_file;
    ad_options.reachability = &network;
    // Seconds between two full-screen adverts at most (0: one at every visit that asks).
    ad_options.full_screen_every =
        std::chrono::seconds(std::max(0, settings.get_int("adverts.full_screen_every", 180)));
    ad_client = std::make_unique<platform::HouseAdClient>(ad_options);
  }
  platform::BoardAdClient& ads = *ad_client;
  ads_for_window = &ads;
  report_time("adverts-ready");
  // A build without clips has said so once already.
  platform::SdlAudioOutput sound(
      paths.clip_folders(),
      [&](std::string_view m) {
        if (paths.clips_made) log.write(LogLevel::Error, m);
      },
      data.packs());
  if (!sound.device_message().empty()) log.write(LogLevel::Info, sound.device_message());
  strip.no_sound = !sound.has_device();
  report_time("sound-ready");

  CaptionTrack captioned(sound, data.caption_words(), paths.clip_folders(), data.packs());
  if (!data.caption_problem().empty())
    log.write(LogLevel::Error, "captions: " + data.caption_problem());

  Runtime runtime(data.types(), RuntimeServices{&log, &network, &captioned, &ads});
  if (recorder)
    window->set_recorder(
        [&](const std::string& command) { recorder->input(runtime.frame_index() + 1, command); });
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace_file(
      args.trace.empty() ? nullptr : std::fopen(args.trace.c_str(), "wb"),
      [](std::FILE* f) { return f ? std::fclose(f) : 0; });
  if (!args.trace.empty() && !trace_file) {
    std::fprintf(stderr, "toydeck: cannot write the trace to %s\n", args.trace.c_str());
    return 1;
  }
  JsonLinesTrace trace(trace_file.get());
  if (trace_file) runtime.add_trace_sink(trace);
  scene_file::LoadOptions options = data.load_options();
  // The warnings of a reloaded scene's build (names that resolve to nothing) join the file's
  // own on the reload's amber notice.
  std::optional<platform::Notice> reload_warnings;
  options.on_warning = [&](const scene_file::Problem& p) {
    log.write(LogLevel::Error, to_string(p));
    if (reload_warnings) reload_warnings->lines.push_back(to_string(p));
  };
  // A scene entered that does not load: the scene on screen stays, with its errors over it.
  options.on_failure = [&](std::string_view scene, const std::vector<scene_file::Problem>& all) {
    platform::Notice notice{"Scene \"" + std::string(scene) + "\" did not load", {}};
    for (const scene_file::Problem& p : all)
      if (p.severity == scene_file::Severity::Error) notice.lines.push_back(to_string(p));
    window->renderer().set_notice(std::move(notice));
    runtime.redraw().request();
  };
  options.plan_cache.on_note = [&](const std::string& note) { log.write(LogLevel::Info, note); };
  const scene_file::SceneLoader loader = data.scene_loader(std::move(options));
  auto scenes = scene_file::register_scenes(runtime, loader);
  runtime.load_scene("Menu");
  report_time("scenes-registered");

  // Live reload: a saved scene file, or a picture or clip the scene uses (in the scenes folder
  // or a clip pack), is read again; a file's errors stay on screen until it is mended.
  const ContentFolders content{paths.scenes, paths.clip_folders(), paths.packs};
  std::vector<std::filesystem::path> watched = paths.packs;
  watched.insert(watched.begin(), paths.scenes);
  platform::FolderWatcher watcher(watched);
  // Every frame runs at its time; the window is drawn only when it would show something new,
  // and between frames the app sleeps until the next one is due or input comes.
  platform::FramePacer pacer;
  bool shown_once = false;
  // When the window last drew, for the warm-up, which waits for the frame loop to be idle.
  std::atomic<std::chrono::steady_clock::duration> last_drawn{};
  std::optional<PlanWarmup> warmup;  // the other scenes compiled once the first frame is shown
  const auto ending = [&] { return window->close_requested() || runtime.quit_requested(); };
  const Scene* scene_before = nullptr;
  std::chrono::steady_clock::time_point frames_started;
  platform::FrameLoop loop(
      pacer,
      {
          .input =
              [&] {
                window->pump_events(runtime);
                return !ending();
              },
          .before_frames =
              [&] {
                const FollowedChanges changes =
                    follow_changed_files(runtime, *scenes, content, watcher.settled());
                for (const std::string& picture : changes.assets.pictures)
                  window->renderer().forget_picture(picture);
                for (const std::string& clip : changes.assets.clips) captioned.forget_clip(clip);
                if (const auto& reloaded = changes.reload) {
                  if (recorder) recorder->input(runtime.frame_index() + 1, "reload");
                  platform::Notice notice;
                  reload_warnings.reset();
                  if (!reloaded->reloading) {
                    notice = {"Not reloaded: the scene file has errors", reloaded->problems};
                    for (const auto& line : reloaded->problems) log.write(LogLevel::Error, line);
                  } else {
                    reload_warnings =
                        platform::Notice{"Reloaded, with warnings", reloaded->problems,
                                         platform::NoticeTone::Warning};
                    for (const auto& line : reloaded->problems) log.write(LogLevel::Error, line);
                  }
                  window->renderer().set_notice(std::move(notice));
                  runtime.redraw().request();
                }
                scene_before = runtime.scene();
                frames_started = std::chrono::steady_clock::now();
              },
          .frame =
              [&](Micros t) {
                if (runtime.quit_requested()) return false;
                if (recorder) {
                  const Reachability now = real_network.reachability();
                  if (runtime.frame_index() >= 0 && now != frame_network.reachability()) {
                    frame_network.set(now);
                    recorder->input(runtime.frame_index() + 1, "net " + net_word(int(now)));
                  }
                }
                if (scripted_ads) scripted_ads->advance(t);
                runtime.frame(t);  // frames missed are run, not drawn
                return true;
              },
          .draw =
              [&] {
                if (std::exchange(strip_changed, false) | captioned.show_in(strip))
                  runtime.redraw().request();
                const bool drew =
                    window->present(runtime.scene(), ads.on_screen(), runtime.redraw().take());
                if (drew) last_drawn.store(std::chrono::steady_clock::now().time_since_epoch());
                if (drew && !shown_once) {
                  shown_once = true;
                  report_time("first-frame-shown");
                  // Goes on only while nothing has been drawn for a while: not while a scene
                  // enters, a person clicks through, or something moves.
                  PlanWarmupOptions gently;
                  gently.frame_loop_idle = [&last_drawn] {
                    return std::chrono::steady_clock::now().time_since_epoch() - last_drawn.load() >
                           kWarmupAfterStill;
                  };
                  warmup.emplace(loader, scenes->compiles(), std::move(gently));
                }
                if (runtime.scene() != scene_before) {
                  report_scene_entry(runtime.scene(), frames_started);
                  // The reloaded scene is built: its warnings, the file's and the build's.
                  if (reload_warnings && !reload_warnings->lines.empty()) {
                    window->renderer().set_notice(std::move(*reload_warnings));
                    runtime.redraw().request();
                  }
                  reload_warnings.reset();
                }
                if (trace_file) std::fflush(trace_file.get());
                if (recorder) recorder->flush();  // what it recorded is now on screen
              },
          // At rest the window sleeps past frames with nothing to do. Not while a phrase is
          // captioned (its words follow the sound), a redraw waits, the inspector shows due
          // times ticking, or a session is recorded (adverts then load by game time).
          .next_work = recorder ? std::function<Micros()>() : std::function<Micros()>([&] {
            if (!captioned.sounding().empty() || runtime.redraw().pending() ||
                window->needs_every_frame())
              return runtime.now();
            return runtime.next_work_due();
          }),
      });
  // The desktop's host loop: a turn, then a wait on the window system until input comes or the
  // turn's sleep is over. A browser runs the same turns from its animation-frame callback.
  for (;;) {
    const auto sleep = loop.step();
    if (ending()) break;
    window->wait_for_input(sleep);
  }
  int code = 0;
  if (recorder && !recorder->finish(runtime.frame_index() + 1)) {
    std::fprintf(stderr, "toydeck: the session in %s is incomplete (a write failed)\n",
                 args.record.c_str());
    code = 1;  // the recording asked for is not there: not a success
  }
  remember_place(settings, window->place());
  std::string problem;
  if (!settings.save(problem))
    std::fprintf(stderr, "toydeck: the window's place is not kept: %s\n", problem.c_str());
  return code;
}

}  // namespace toydeck::app
