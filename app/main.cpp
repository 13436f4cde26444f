// SPDX-License-Identifier: MIT
// toydeck: the desktop app, and the headless commands content authors and tests use. Each
// command adds its own options and runs itself (app/commands/); this file lists them, reads the
// command line, opens the content once and hands it to the command chosen.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "app/commands/check.h"
#include "app/commands/command.h"
#include "app/commands/preview.h"
#include "app/commands/reference.h"
#include "app/commands/run.h"
#include "app/commands/schema.h"
#include "app/commands/timeline.h"
#include "app/commands/window.h"
#include "app/content/content.h"
#include "build_config/version.h"
#include "engine/printable_text.h"

int main(int argc, char** argv) {
  using namespace toydeck::app;
  // In the order `--help` lists them; the window first, as it runs when no command is given.
  const std::unique_ptr<Command> commands[] = {
      window_command(),  run_command(),       check_command(),  timeline_command(),
      preview_command(), reference_command(), schema_command(),
  };

  CLI::App cli{
      "toydeck plays the Tavrin belt and the Veylan gun.\n"
      "With no command it opens the app's window. The commands below run it without one."};
  cli.set_version_flag("--version", std::string("toydeck ") + TOYDECK_VERSION);
  ProgramOptions options;
  add_scenes_option(cli, options.content);  // accepted before the command and after it
  add_clips_option(cli, options.content);
  CLI::App* given[std::size(commands)];
  for (std::size_t i = 0; i < std::size(commands); ++i)
    given[i] = commands[i]->add_to(cli, options);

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

  Command* chosen = commands[0].get();
  for (std::size_t i = 1; i < std::size(commands); ++i)
    if (given[i]->parsed()) chosen = commands[i].get();
  if (int code = chosen->take_program_options(options)) return code;
  const Content content = chosen->reads_content() ? Content(options.content) : Content();
  return chosen->run(content);
}
