// SPDX-License-Identifier: MIT
#include "app/commands/run.h"

#include <cstdio>

#include "app/headless/headless.h"

namespace toydeck::app {

namespace {

// The command line is parsed straight into run_, then take_program_options may add the trace, and
// run passes the finished arguments to the headless runner.
class RunCommand final : public Command {
 public:
  CLI::App* add_to(CLI::App& program, ProgramOptions& options) override {
    CLI::App* run_cmd =
        program.add_subcommand("run",
                               "Run a script headless at a fixed step and write what happened.\n"
                               "Example: toydeck run demo/gun.txt --trace gun.jsonl --wav gun.wav");
    name_ = run_cmd->get_name();
    run_cmd
        ->add_option("SCRIPT", run_.script,
                     "Script file: one command a line; a relative path not found here is looked\n"
                     "up in the data folder (demo/belt.txt, demo/gun.txt, demo/menu.txt)")
        ->required();
    // capture_default_str puts the value run_.scene holds now into the help, so the help follows
    // the default in RunArgs.
    run_cmd->add_option("--scene", run_.scene, "Scene to start in")->capture_default_str();
    add_scenes_option(*run_cmd, options.content);
    add_clips_option(*run_cmd, options.content);
    // The whole-number check comes before the range, so "29.97" is refused as not whole rather
    // than as a failed conversion. Rates from 1 to 1000 pass.
    run_cmd->add_option("--fps", run_.fps, "Frames per second of game time")
        ->check(whole_number)
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    run_cmd->add_option("--trace", run_.trace,
                        "Write the trace (JSON Lines) to FILE, or - for stdout");
    run_cmd->add_option("--wav", run_.wav, "Write the mixed sound to FILE as a 48 kHz WAV");
    run_cmd->add_option("--captions", run_.captions,
                        "Write each caption shown, with its first and last frame, to FILE");
    run_cmd->add_flag("--strict", run_.strict, "Treat unbound references in scenes as errors");
    run_cmd->add_flag("--summary", run_.summary, "Print what was heard and seen on the terminal");
    return run_cmd;
  }

  // The window's --trace given before `run` means the run's trace.
  int take_program_options(const ProgramOptions& options) override {
    if (!options.trace.empty()) {
      // The same name given before and after the command is accepted; two different ones are
      // refused, as one would be silently dropped. Names are compared as text, so "a.jsonl" and
      // "./a.jsonl" count as different.
      if (!run_.trace.empty() && run_.trace != options.trace) {
        std::fprintf(stderr, "--trace is given twice, as %s and as %s: give it once\n",
                     options.trace.c_str(), run_.trace.c_str());
        return kUsageError;
      }
      run_.trace = options.trace;
    }
    // The base class refuses any --trace, so it gets a copy with the trace cleared. Its check of
    // --record still applies: `toydeck --record x run s` is bad usage.
    ProgramOptions rest = options;
    rest.trace.clear();
    return Command::take_program_options(rest);
  }

  int run(const Content& content) override {
    // The name as typed is replaced by the file found for it, and must be before run_headless is
    // given run_.
    run_.script = content.find_script(run_.script);
    return run_headless(content, run_);
  }

 private:
  RunArgs run_;
};

}  // namespace

std::unique_ptr<Command> run_command() {
  return std::make_unique<RunCommand>();
}

}  // namespace toydeck::app
