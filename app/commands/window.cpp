// SPDX-License-Identifier: MIT
#include "app/commands/window.h"

#include <cstdio>

#include "app/commands/file_clash.h"
#include "app/window/desktop.h"

namespace toydeck::app {

namespace {

class WindowCommand final : public Command {
 public:
  // Fills the shared ProgramOptions, not window_, because these options stand before any command:
  // whichever command is chosen is shown them and takes or refuses them.
  CLI::App* add_to(CLI::App& program, ProgramOptions& options) override {
    program.add_option("--trace", options.trace,
                       "With no command: write the session's trace to FILE");
    program.add_option("--record", options.record,
                       "With no command: write the session as a script that 'toydeck run' replays");
    return &program;
  }
  int take_program_options(const ProgramOptions& options) override {
    // Replaces the base's refusal, as both options belong here. The order matters: trace first,
    // then record.
    window_ = {options.trace, options.record};
    return 0;
  }
  int run(const Content& content) override {
    // There are no inputs to protect, so only the two outputs are compared: one file for both is
    // bad usage, and an option left empty is skipped.
    if (std::string clash =
            file_clash({}, {{"--trace", window_.trace}, {"--record", window_.record}});
        !clash.empty()) {
      std::fprintf(stderr, "%s\n", clash.c_str());
      return kUsageError;
    }
    return run_desktop(content, window_);
  }

 private:
  DesktopArgs window_;
};

}  // namespace

std::unique_ptr<Command> window_command() {
  return std::make_unique<WindowCommand>();
}

}  // namespace toydeck::app
