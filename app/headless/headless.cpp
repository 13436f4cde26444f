// SPDX-License-Identifier: MIT
#include "app/headless/headless.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/captions/caption_track.h"
#include "app/commands/file_clash.h"
#include "app/content/content.h"
#include "app/headless/caption_times.h"
#include "app/headless/script.h"
#include "app/headless/script_runner.h"
#include "app/headless/snapshot.h"
#include "app/headless/trace_summary.h"
#include "app/window/live_reload.h"
#include "engine/audio/offline_output.h"
#include "engine/audio/wav_writer.h"
#include "engine/printable_text.h"
#include "engine/runtime.h"
#include "engine/scene_file/registered_scenes.h"
#include "platform/ads/creatives.h"
#include "platform/ads/scripted_ad_client.h"

namespace toydeck::app {

namespace {

// Error lines go to stderr as they come; the app's own lines live in the trace.
class ErrorsToStderr final : public LogSink {
 public:
  // Levels other than Error are dropped here. The line arrives as a string_view, which need not
  // end in a null, so it goes through printable() and is printed from the string that returns.
  void write(LogLevel level, std::string_view line) override {
    // Details quote scene content (a scene name given to LoadScene): shown safely.
    if (level == LogLevel::Error)
      std::fprintf(stderr, "runtime error: %s\n", printable(line, 2000).c_str());
  }
};

using TraceFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The deleter travels with the handle: "-" gives stdout one that does nothing, so the process
// keeps its stdout, while a named file gets fclose. The result is null when fopen fails, and also
// for the empty path of a run without --trace, so the caller has to tell the two apart.
TraceFile open_trace(const std::string& path) {
  if (path == "-") return {stdout, [](std::FILE*) { return 0; }};
  return {std::fopen(path.c_str(), "wb"), [](std::FILE* f) { return f ? std::fclose(f) : 0; }};
}

// Everything written reaches the file only once it is flushed and closed: a full disk says so
// there, not at the write.
std::string close_trace(TraceFile& file) {
  // The first failure is the one reported: an error from the write or flush is kept even if the
  // close fails too. EIO stands in when errno holds nothing, so a failure never gives the empty
  // string that means success.
  std::FILE* f = file.get();
  bool written = std::ferror(f) == 0 && std::fflush(f) == 0;
  int error = written ? 0 : errno;
  if (f != stdout) {
    // Ownership is given up before fclose, or the deleter would close the same file a second time.
    file.release();
    if (std::fclose(f) != 0 && written) written = false, error = errno;
  } else {
    file.reset();
  }
  return written ? std::string() : std::strerror(error ? error : EIO);
}

// A script is a small text file: a folder, a device or a file of many megabytes is not one.
std::string read_script(const std::string& path, std::string& text) {
  constexpr std::uintmax_t kLargestScript = 16u << 20;
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return "no such file";
  if (std::filesystem::is_directory(status)) return "it is a folder";
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::strerror(errno);
  std::vector<char> buffer(1 << 16);
  // The last chunk is usually shorter than the buffer, which makes read() fail although bytes
  // arrived; gcount() keeps them. The next pass reads nothing and ends the loop.
  while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0) {
    text.append(buffer.data(), std::size_t(in.gcount()));
    // The limit is tested on the bytes read so far, not on a size the system reports, so a device
    // with no end also stops here, at most one 64 KiB buffer past 16 MiB.
    if (text.size() > kLargestScript) return "larger than 16 MiB";
  }
  // Reaching the end of the file also sets the fail bit, so only bad() tells a real read error
  // from a normal end.
  if (in.bad()) return "a read failed";
  return {};
}

}  // namespace

// The whole script is read and parsed before run_commands opens an output, so a script with a
// mistake on its last line leaves existing trace and sound files untouched.
int run_headless(const Content& content, const RunArgs& args) {
  std::string text;
  if (std::string why = read_script(args.script, text); !why.empty()) {
    std::fprintf(stderr, "%s: cannot read the script: %s\n", printable(args.script).c_str(),
                 why.c_str());
    return 2;
  }
  std::vector<ScriptCommand> commands;
  try {
    commands = parse_script(text);
  } catch (const ScriptError& e) {
    std::fprintf(stderr, "%s:%d: %s\n", args.script.c_str(), e.line, e.what());
    return 2;
  }
  return run_commands(content, args, commands);
}

int run_commands(const Content& content, const RunArgs& args,
                 const std::vector<ScriptCommand>& commands) {
  const ContentPaths& paths = content.paths();
  if (!content.report_scene_list()) return 1;
  const std::vector<NamedFile> inputs{{"the script", args.script}};
  const std::vector<NamedFile> outputs{
      {"--trace", args.trace}, {"--wav", args.wav}, {"--captions", args.captions}};
  // This has to come before any output is opened: open_trace uses mode "wb", which empties the
  // file at once, and a --trace that named the script would destroy it.
  if (std::string clash = file_clash(inputs, outputs); !clash.empty()) {
    std::fprintf(stderr, "%s\n", clash.c_str());
    return 2;
  }

  // Outputs: the trace, the sound, and what the terminal shows.
  auto trace_file = open_trace(args.trace);
  // A null handle is an error only when a path was given; without --trace it means that no trace
  // is wanted, and later steps test the handle for that.
  if (!args.trace.empty() && !trace_file) {
    std::fprintf(stderr, "cannot write the trace to %s: %s\n", printable(args.trace).c_str(),
                 std::strerror(errno));
    return 2;
  }
  std::string wav_error;
  std::unique_ptr<audio::WavWriter> wav;
  // The writer is created before the sound output that feeds it. Locals are destroyed in reverse
  // order, so the lambda holding a reference to wav goes away before wav does.
  if (!args.wav.empty()) {
    wav = audio::WavWriter::create(args.wav, wav_error);
    if (!wav) {
      std::fprintf(stderr, "cannot write the sound to %s: %s\n", args.wav.c_str(),
                   wav_error.c_str());
      return 2;
    }
  }
  // A build without clips has said so once already.
  auto report_clip = [&paths](std::string_view m) {
    if (paths.clips_made) std::fprintf(stderr, "sound: %.*s\n", int(m.size()), m.data());
  };
  std::unique_ptr<SoundOutput> sound;
  if (wav) {
    auto offline = std::make_unique<audio::OfflineOutput>(
        paths.clip_folders(), report_clip, [&](auto samples) { wav->write(samples); },
        content.packs());
    // For tests that rebuild the mix from the trace: the sum as it is, unlimited.
    if (const char* limiter = std::getenv("TOYDECK_LIMITER");
        limiter && limiter == std::string("off"))
      offline->set_limiter(false);
    sound = std::move(offline);
  } else
    sound = std::make_unique<NullSoundOutput>();

  // The caption strip follows what is said, for snapshots and --captions.
  CaptionTrack captioned(*sound, content.caption_words(), paths.clip_folders(), content.packs());
  if (!content.caption_problem().empty())
    std::fprintf(stderr, "captions: %s\n", content.caption_problem().c_str());
  platform::CaptionStrip strip;
  CaptionTimes caption_times;

  FixedReachability network;
  // The house creatives, so snapshots show the adverts the app would show.
  auto creatives = platform::read_creatives(paths.scenes / "ads" / "creatives.yaml");
  // With no house creatives to read, one scripted creative takes their place, so the ad client is
  // never given an empty list.
  platform::ScriptedAdClient ads(
      &network, creatives.empty() ? std::vector{platform::scripted_creative()} : creatives);
  ErrorsToStderr errors;
  // The runtime is handed pointers to these services, so all four are declared above it and
  // outlive it. Sound goes through captioned, which wraps the real output.
  Runtime runtime(content.types(), RuntimeServices{&errors, &network, &captioned, &ads});
  // Without --trace the writer still gets a valid stream, but it is not added as a sink, so the
  // runtime sends it nothing.
  JsonLinesTrace json(trace_file ? trace_file.get() : stdout);
  if (trace_file) runtime.add_trace_sink(json);
  TraceSummary summary;
  if (args.summary) runtime.add_trace_sink(summary);

  scene_file::LoadOptions options = content.load_options();
  // All options are set before register_scenes below, because they are moved away there.
  options.strict = args.strict;
  options.on_warning = [](const scene_file::Problem& p) {
    std::fprintf(stderr, "%s\n", to_string(p).c_str());
  };
  options.plan_cache.on_note = [](const std::string& note) {
    std::fprintf(stderr, "%s\n", note.c_str());
  };
  auto scenes = scene_file::register_scenes(runtime, content.scene_loader(std::move(options)));

  platform::FrontView front;
  // A snapshot is one more output: never over the script or the run's other files.
  std::function<void(const std::string&)> snapshot;
  // When no snapshot function is to be had, snapshot stays empty, and the runner answers the
  // command with a script error.
  if (auto take = snapshot_function(paths, runtime, ads, &strip, &front))
    snapshot = [&, take](const std::string& png) {
      // The list is copied for each snapshot, so only the script and the fixed outputs count as
      // clashes: two snapshots may name the same file. A clash thrown here becomes a ScriptError
      // in the runner, with the script's line, and the run ends with 2.
      std::vector<NamedFile> all = outputs;
      all.push_back({"the snapshot", png});
      if (std::string clash = file_clash(inputs, all); !clash.empty())
        throw std::runtime_error(clash);
      take(png);
    };
  ScriptRunner runner(ScriptWorld{runtime, network, ads, args.fps, snapshot, locate_in_window,
                                  [&] { return reload_current_scene(runtime, *scenes).reloading; },
                                  [&](std::string_view name) -> const scene_file::RosterTable* {
                                    auto it = content.rosters().find(name);
                                    return it == content.rosters().end() ? nullptr : &it->second;
                                  },
                                  &front});
  // This runs at the end of each step, so a snapshot command between two frames sees the strip as
  // the last frame left it.
  runner.after_each_frame([&] {
    captioned.show_in(strip);
    caption_times.frame(runtime.frame_index(), captioned.sounding());
  });
  // Failures from here on set code instead of returning, so the sound, captions and trace are
  // still finished after a run that broke off.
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
      // Reached only if no command threw: gives a last click or key its frame.
      runner.finish();
    } catch (const SceneLoadFailed& e) {
      // A scene that fails to load gives 1, other script errors, such as a click on a missing
      // object, give 2.
      std::fprintf(stderr, "%s:%d: %s\n", args.script.c_str(), e.line, e.what());
      code = 1;
    } catch (const ScriptError& e) {
      std::fprintf(stderr, "%s:%d: %s\n", args.script.c_str(), e.line, e.what());
      code = 2;
    }
  }
  if (wav && !wav->finish(wav_error)) {
    std::fprintf(stderr, "cannot finish %s: %s\n", printable(args.wav).c_str(), wav_error.c_str());
    // The first failure decides the exit code: a scene that failed to load still gives 1 even if
    // the sound file cannot be finished either.
    code = code ? code : 2;
  }
  if (!args.captions.empty()) {
    // Streams need not set errno when they fail, so it is cleared first; otherwise an old error
    // could be reported as the cause.
    errno = 0;
    std::ofstream out(args.captions);
    caption_times.write(out);
    out.close();  // a full disk shows at the close
    if (!out) {
      std::fprintf(stderr, "cannot write the captions to %s: %s\n",
                   printable(args.captions).c_str(),
                   errno ? std::strerror(errno) : "the write failed");
      code = code ? code : 2;
    }
  }
  if (trace_file) {
    // The runtime still has json as a sink, so json must let go of the file before it is closed.
    json.detach();
    if (std::string why = close_trace(trace_file); !why.empty()) {
      std::fprintf(stderr, "cannot write the trace to %s: %s\n", printable(args.trace).c_str(),
                   why.c_str());
      code = code ? code : 2;
    }
  }
  // Printed after close_trace has flushed, so with --trace - the summary follows the last trace
  // line; stdout is still open then.
  if (args.summary) summary.print(std::cout);
  return code;
}

}  // namespace toydeck::app
