// SPDX-License-Identifier: MIT
#pragma once
// A command of `toydeck`: it adds its own options to the command line, says whether it reads the
// content, and runs. main.cpp lists every command in one table; the window is the one that runs
// when no command is given, and its options belong to the program itself.
#include <CLI/CLI.hpp>

#include <string>

#include "app/content/content.h"

namespace toydeck::app {

// Bad usage exits 2, like any other bad input; help and the version exit 0.
constexpr int kUsageError = 2;

// The options the program takes before the command: where the content is, and the window's.
struct ProgramOptions {
  ContentOptions content;  // --scenes and --clips, accepted after the command too
  std::string trace;       // the window's --trace
  std::string record;      // the window's --record
};

class Command {
 public:
  virtual ~Command() = default;
  // Adds the command's options: a subcommand of `program`, or for the window `program` itself.
  // Returns what tells whether it was chosen.
  virtual CLI::App* add_to(CLI::App& program, ProgramOptions& options) = 0;
  // Whether it reads the content; one that does not is given an empty Content.
  virtual bool reads_content() const { return true; }
  // Takes what of the options given before the command is its own, once the command line is
  // read; a misused one is said on stderr and returns kUsageError, else 0. By default the
  // window's --trace and --record are refused.
  virtual int take_program_options(const ProgramOptions& options);
  virtual int run(const Content& content) = 0;

 protected:
  std::string name_;  // as typed, for messages
};

// --scenes on `app`: the folder with scenes.yaml.
void add_scenes_option(CLI::App& app, ContentOptions& options);
// --clips on `app`: a clip pack.
void add_clips_option(CLI::App& app, ContentOptions& options);
// Whole numbers only: CLI11 would read "1.5" as a conversion failure without saying why.
extern const CLI::Validator whole_number;
// A number that is neither NaN nor infinite.
extern const CLI::Validator finite_number;

}  // namespace toydeck::app
