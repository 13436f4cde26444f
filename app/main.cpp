// SPDX-License-Identifier: MIT
// toydeck: the desktop app, and the headless commands content authors and tests use.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/commands/check.h"
#include "app/commands/preview.h"
#include "app/commands/timeline.h"
#include "app/content/content.h"
#include "app/headless/headless.h"
#include "app/reference/reference.h"
#include "app/reference/scene_schema.h"
#include "app/window/desktop.h"
#include "build_config/version.h"
#include "engine/printable_text.h"

namespace {

// Bad usage exits 2, like any other bad input; help and the version exit 0.
constexpr int kUsageError = 2;

// Whole numbers only: CLI11 would read "1.5" as a conversion failure without saying why.
const CLI::Validator whole_number(
    [](std::string& text) {
      std::size_t digits = text.find_first_not_of("0123456789", text.starts_with('-') ? 1 : 0);
      return digits == std::string::npos && text.size() > 0
                 ? std::string()
                 : "'" + text + "' is not a whole number";
    },
    "INT");

}  // namespace

int main(int argc, char** argv) {
  using namespace toydeck::app;
  CLI::App cli{
      "toydeck plays the Tavrin belt and the Veylan gun.\n"
      "With no command it opens the app's window. The commands below run it without one."};
  cli.set_version_flag("--version", std::string("toydeck ") + TOYDECK_VERSION);
  std::string scenes_dir, clips_dir;
  // Accepted before the command and after it.
  const auto add_scenes = [&](CLI::App* app) {
    app->add_option("--scenes", scenes_dir,
                    "Folder with scenes.yaml (default: the installed scenes)")
        ->check(CLI::ExistingDirectory);
  };
  // Where sound is played or checked.
  const auto add_clips = [&](CLI::App* app) {
    app->add_option("--clips", clips_dir,
                    "Clip pack: a folder whose clips replace the made ones by path (docs/clips.md)")
        ->check(CLI::ExistingDirectory);
  };
  add_scenes(&cli);
  add_clips(&cli);
  std::string desktop_trace;
  cli.add_option("--trace", desktop_trace, "With no command: write the session's trace to FILE");
  std::string desktop_record;
  cli.add_option("--record", desktop_record,
                 "With no command: write the session as a script that 'toydeck run' replays");

  RunArgs run;
  CLI::App* run_cmd =
      cli.add_subcommand("run",
                         "Run a script headless at a fixed step and write what happened.\n"
                         "Example: toydeck run demo/gun.txt --trace gun.jsonl --wav gun.wav");
  run_cmd
      ->add_option("SCRIPT", run.script,
                   "Script file: one command a line; a relative path not found here is looked\n"
                   "up in the data folder (demo/belt.txt, demo/gun.txt, demo/menu.txt)")
      ->required();
  run_cmd->add_option("--scene", run.scene, "Scene to start in")->capture_default_str();
  add_scenes(run_cmd);
  add_clips(run_cmd);
  run_cmd->add_option("--fps", run.fps, "Frames per second of game time")
      ->check(whole_number)
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  run_cmd->add_option("--trace", run.trace,
                      "Write the trace (JSON Lines) to FILE, or - for stdout");
  run_cmd->add_option("--wav", run.wav, "Write the mixed sound to FILE as a 48 kHz WAV");
  run_cmd->add_option("--captions", run.captions,
                      "Write each caption shown, with its first and last frame, to FILE");
  run_cmd->add_flag("--strict", run.strict, "Treat unbound references in scenes as errors");
  run_cmd->add_flag("--summary", run.summary, "Print what was heard and seen on the terminal");

  CheckArgs check;
  CLI::App* check_cmd = cli.add_subcommand(
      "check", "Validate scene files and their bindings; exit code 1 on errors.");
  check_cmd->add_option("SCENE", check.scenes, "Scene names to check (default: every scene)");
  check_cmd->add_flag("--strict", check.strict, "Treat unbound references as errors");
  add_scenes(check_cmd);
  add_clips(check_cmd);

  std::string trace_file, svg_file;
  CLI::App* timeline_cmd = cli.add_subcommand(
      "timeline", "Draw a trace as an SVG timeline: sounds, activations and scene changes.");
  timeline_cmd->add_option("TRACE", trace_file, "Trace file written by 'toydeck run --trace'")
      ->required()
      ->check(CLI::ExistingFile);
  timeline_cmd->add_option("-o,--output", svg_file, "SVG file to write")->required();
  TimelineView timeline_view;
  timeline_cmd->add_option("--from", timeline_view.from, "Draw from this many seconds in (zoom in)")
      ->check(CLI::Range(0.0, 1e9));
  timeline_cmd->add_option("--to", timeline_view.to, "Draw up to this many seconds in")
      ->check(CLI::Range(0.0, 1e9));

  PreviewArgs preview;
  CLI::App* preview_cmd =
      cli.add_subcommand("preview",
                         "Draw a scene into a PNG as it looks some time after it starts.\n"
                         "Example: toydeck preview Belt -o belt.png --at 1.5");
  preview_cmd->add_option("SCENE", preview.scene, "Scene name, or the file of a listed scene")
      ->required();
  preview_cmd->add_option("-o,--output", preview.output, "PNG file to write")->required();
  preview_cmd->add_option("--at", preview.at, "Seconds after the scene starts (default 0)")
      ->check(CLI::Range(0.0, 3600.0));
  preview_cmd->add_flag("--ads", preview.ads, "Show the adverts the scene asks for");
  preview_cmd->add_flag("--strict", preview.strict, "Treat unbound references as errors");
  add_scenes(preview_cmd);

  std::string reference_file;
  CLI::App* reference_cmd = cli.add_subcommand(
      "reference", "Print every component type, UI property and roster a scene file can name.");
  reference_cmd->add_option("-o,--output", reference_file,
                            "Markdown file to write (default: stdout)");

  std::string schema_file;
  CLI::App* schema_cmd = cli.add_subcommand(
      "schema", "Write a JSON Schema of scene files, for an editor's YAML completion and checks.");
  schema_cmd->add_option("-o,--output", schema_file, "JSON file to write (default: stdout)");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // CLI11's message quotes the arguments as given: shown safely.
    std::fprintf(stderr, "%s\nRun with --help for more information.\n",
                 toydeck::printable(e.what(), 1000).c_str());
    return kUsageError;
  }

  run.scenes_dir = check.scenes_dir = preview.scenes_dir = scenes_dir;
  run.clips_dir = check.clips_dir = clips_dir;
  // The window's --trace given before `run` means the run's trace.
  if (!desktop_trace.empty() && *run_cmd) {
    if (!run.trace.empty() && run.trace != desktop_trace) {
      std::fprintf(stderr, "--trace is given twice, as %s and as %s: give it once\n",
                   desktop_trace.c_str(), run.trace.c_str());
      return kUsageError;
    }
    run.trace = desktop_trace;
  } else if (!desktop_trace.empty() && !cli.get_subcommands().empty()) {
    std::fprintf(stderr, "--trace is for the app's window and 'run'; '%s' writes no trace\n",
                 cli.get_subcommands().front()->get_name().c_str());
    return kUsageError;
  }
  if (!desktop_record.empty() && !cli.get_subcommands().empty()) {
    std::fprintf(stderr, "--record is for the app's window; '%s' records nothing\n",
                 cli.get_subcommands().front()->get_name().c_str());
    return kUsageError;
  }
  if (*run_cmd) {
    run.script = find_script(run.script, scenes_dir);
    return run_headless(run);
  }
  if (*check_cmd) return run_check(check);
  if (*timeline_cmd) return run_timeline(trace_file, svg_file, timeline_view);
  if (*preview_cmd) return run_preview(preview);
  if (*reference_cmd) return run_reference(reference_file, scenes_dir);
  if (*schema_cmd) return run_schema(schema_file, scenes_dir);
  return run_desktop(DesktopArgs{scenes_dir, desktop_trace, desktop_record, clips_dir});
}
