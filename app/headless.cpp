/*
 * Runs a scene from a script without a window and writes what was asked for: a trace, a sound
 * file, captions and a summary. run_headless parses the script, then run_commands connects the
 * outputs and scripted platform services to a Runtime and lets a ScriptRunner drive it. Sound
 * calls pass through a CaptionTrack on their way to the output, which is how captions and
 * snapshots know what is being said. The result is 0 on success, 1 when the scene list or a scene
 * cannot be used, and 2 for a bad script or an output that cannot be written.
 */
#include "app/headless.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/caption_times.h"
#include "app/caption_track.h"
#include "app/content.h"
#include "app/script.h"
#include "app/live_reload.h"
#include "app/script_runner.h"
#include "app/snapshot.h"
#include "app/trace_summary.h"
#include "engine/audio/offline_output.h"
#include "engine/audio/wav_writer.h"
#include "engine/runtime.h"
#include "engine/scene_file/scene_list.h"
#include "platform/ads/creatives.h"
#include "platform/ads/scripted_ad_client.h"

namespace toydeck::app {

namespace {

// Error lines go to stderr as they come; the app's own lines live in the trace.
class ErrorsToStderr final : public LogSink {
 public:
  // A string_view need not end in a zero byte, so the length is passed along with the pointer.
  void write(LogLevel level, std::string_view line) override {
    if (level == LogLevel::Error) std::fprintf(stderr, "runtime error: %.*s\n", int(line.size()), line.data());
  }
};

std::unique_ptr<std::FILE, int (*)(std::FILE*)> open_trace(const std::string& path) {
  // The deleter does nothing here, so stdout stays open for the summary that may follow.
  if (path == "-") return {stdout, [](std::FILE*) { return 0; }};
  return {std::fopen(path.c_str(), "wb"), [](std::FILE* f) { return f ? std::fclose(f) : 0; }};
}

}  // namespace

// The whole script is parsed before anything is opened, so a syntax error leaves existing output
// files untouched.
int run_headless(const RunArgs& args) {
  std::ifstream script_file(args.script);
  if (!script_file) {
    std::fprintf(stderr, "%s: cannot read the script\n", args.script.c_str());
    return 2;
  }
  std::stringstream text;
  text << script_file.rdbuf();
  std::vector<ScriptCommand> commands;
  try {
    commands = parse_script(text.str());
  } catch (const ScriptError& e) {
    std::fprintf(stderr, "%s:%d: %s\n", args.script.c_str(), e.line, e.what());
    return 2;
  }
  return run_commands(args, commands);
}

int run_commands(const RunArgs& args, const std::vector<ScriptCommand>& commands) {
  ContentPaths paths = content_paths(args.scenes_dir);
  TypeRegistry types;
  register_all_types(types);
  std::optional<scene_file::SceneList> list = read_scene_list(paths);
  if (!list) return 1;

  // Outputs: the trace, the sound, and what the terminal shows.
  auto trace_file = open_trace(args.trace);
  // An empty path also gives a null file; only a path that was asked for and could not be opened
  // is an error.
  if (!args.trace.empty() && !trace_file) {
    std::fprintf(stderr, "cannot write the trace to %s\n", args.trace.c_str());
    return 2;
  }
  std::string wav_error;
  std::unique_ptr<audio::WavWriter> wav;
  if (!args.wav.empty()) {
    wav = audio::WavWriter::create(args.wav, wav_error);
    if (!wav) {
      std::fprintf(stderr, "cannot write the sound to %s: %s\n", args.wav.c_str(), wav_error.c_str());
      return 2;
    }
  }
  // A build without clips has said so once already.
  auto report_clip = [&paths](std::string_view m) {
    if (paths.clips_made) std::fprintf(stderr, "sound: %.*s\n", int(m.size()), m.data());
  };
  std::unique_ptr<SoundOutput> sound;
  // The callback holds wav by reference. Since wav is declared before sound, it is destroyed after
  // it.
  if (wav) sound = std::make_unique<audio::OfflineOutput>(paths.clips, report_clip,
                                                          [&](auto samples) { wav->write(samples); });
  else sound = std::make_unique<NullSoundOutput>();

  // The caption strip follows what is said, for snapshots and --captions.
  std::string caption_problem;
  CaptionTrack captioned(*sound, CaptionWords::load(paths.clips, caption_problem), paths.clips);
  if (!caption_problem.empty()) std::fprintf(stderr, "captions: %s\n", caption_problem.c_str());
  platform::CaptionStrip strip;
  CaptionTimes caption_times;

  FixedReachability network;
  // The house creatives, so snapshots show the adverts the app would show.
  auto creatives = platform::read_creatives(paths.scenes / "ads" / "creatives.yaml");
  // With no creatives read, a single scripted one is used, so the ad client does not start with an
  // empty list.
  platform::ScriptedAdClient ads(&network, creatives.empty()
                                               ? std::vector{platform::scripted_creative()}
                                               : creatives);
  ErrorsToStderr errors;
  // The runtime is given pointers to these local objects, so they are declared before it and
  // outlive it. It gets captioned rather than sound; otherwise the caption track would see no
  // calls.
  Runtime runtime(types, Platform{&errors, &network, &captioned, &ads});
  // Without a trace file this is built on stdout but not attached to the runtime, so nothing is
  // traced there.
  JsonLinesTrace json(trace_file ? trace_file.get() : stdout);
  if (trace_file) runtime.add_trace_sink(json);
  TraceRecorder recorder;
  if (args.summary) runtime.add_trace_sink(recorder);

  scene_file::LoadOptions options = load_options(paths, args.strict);
  options.on_warning = [](const scene_file::Problem& p) {
    std::fprintf(stderr, "%s\n", to_string(p).c_str());
  };
  auto scenes = scene_file::register_scenes(runtime, *list, options);

  ScriptRunner runner(ScriptWorld{runtime, network, ads, args.fps,
                                  snapshot_function(paths, runtime, ads, &strip), locate_in_window,
                                  [&] { return reload_current_scene(runtime, *scenes).reloading; }});
  // Both steps read the caption track once the frame is done: one updates the strip that snapshots
  // draw from, the other records what is sounding under that frame's index.
  runner.after_each_frame([&] {
    captioned.show_in(strip);
    caption_times.frame(runtime.frame_index(), captioned.sounding());
  });
  // From here on failures set the code instead of returning, so the sound file, captions and
  // summary are still completed for a run that stopped early.
  int code = 0;
  if (!runtime.has_scene(args.scene)) {
    std::fprintf(stderr, "no scene named '%s' in %s\n", args.scene.c_str(),
                 (paths.scenes / "scenes.yaml").c_str());
    code = 1;
  } else if (!runner.start(args.scene)) {
    std::fprintf(stderr, "the scene '%s' failed to load\n", args.scene.c_str());
    code = 1;
  } else {
    try {
      runner.run(commands);
      runner.finish();
    } catch (const SceneLoadFailed& e) {
      std::fprintf(stderr, "%s:%d: %s\n", args.script.c_str(), e.line, e.what());
      code = 1;
    } catch (const ScriptError& e) {
      std::fprintf(stderr, "%s:%d: %s\n", args.script.c_str(), e.line, e.what());
      code = 2;
    }
  }
  if (wav && !wav->finish(wav_error)) {
    std::fprintf(stderr, "cannot finish %s: %s\n", args.wav.c_str(), wav_error.c_str());
    // An earlier failure keeps its code: a scene that failed with 1 still returns 1 when the sound
    // file fails too.
    code = code ? code : 2;
  }
  if (!args.captions.empty()) {
    std::ofstream out(args.captions);
    caption_times.write(out);
    // Flushing before the test brings out write errors still held in the buffer; a file that could
    // not be opened fails the same test.
    if (!out.flush()) {
      std::fprintf(stderr, "cannot write the captions to %s\n", args.captions.c_str());
      code = code ? code : 2;
    }
  }
  if (args.summary) print_summary(recorder.events, std::cout);
  return code;
}

}  // namespace toydeck::app
