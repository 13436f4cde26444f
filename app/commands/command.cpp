// SPDX-License-Identifier: MIT
#include "app/commands/command.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace toydeck::app {

// Checks --trace first, so when both options are given only that one is reported. The messages use
// name_, which add_to must have set by then.
int Command::take_program_options(const ProgramOptions& options) {
  if (!options.trace.empty()) {
    std::fprintf(stderr, "--trace is for the app's window and 'run'; '%s' writes no trace\n",
                 name_.c_str());
    return kUsageError;
  }
  if (!options.record.empty()) {
    std::fprintf(stderr, "--record is for the app's window; '%s' records nothing\n", name_.c_str());
    return kUsageError;
  }
  return 0;
}

// CLI11 keeps a reference to scenes_dir and fills it while parsing, so options must outlive the
// parse. ExistingDirectory refuses a missing folder before any content is read.
void add_scenes_option(CLI::App& app, ContentOptions& options) {
  app.add_option("--scenes", options.scenes_dir,
                 "Folder with scenes.yaml (default: the installed scenes)")
      ->check(CLI::ExistingDirectory);
}

void add_clips_option(CLI::App& app, ContentOptions& options) {
  app.add_option("--clips", options.clips_dir,
                 "Clip pack: a folder whose clips replace the made ones by path (docs/clips.md)")
      ->check(CLI::ExistingDirectory);
}

// A CLI11 validator answers with an empty string to accept the text, or with the message to show.
const CLI::Validator whole_number(
    [](std::string& text) {
      // The search skips one leading minus, so "-12" passes, while "1.5" stops at the point and is
      // refused.
      std::size_t digits = text.find_first_not_of("0123456789", text.starts_with('-') ? 1 : 0);
      return digits == std::string::npos && text.size() > 0
                 ? std::string()
                 : "'" + text + "' is not a whole number";
    },
    "INT");

// NaN and the infinities read as numbers but are none a person means; CLI11's ranges let NaN
// through, so this check comes first.
const CLI::Validator finite_number(
    [](std::string& text) {
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      // The end test refuses trailing text, as in "1.5x". Empty text needs its own test, as strtod
      // would stop at its start, which is also its end. "1e999" overflows to infinity and is
      // refused.
      return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value)
                 ? std::string()
                 : "'" + text + "' is not a finite number";
    },
    "NUMBER");

}  // namespace toydeck::app
