// SPDX-License-Identifier: MIT
#include "app/commands/reference.h"

#include <string>

#include "app/commands/text_output.h"
#include "app/reference/reference.h"

namespace toydeck::app {

namespace {

// Keeps the default reads_content, because the component types and rosters it prints come from the
// content.
class ReferenceCommand final : public Command {
 public:
  CLI::App* add_to(CLI::App& program, ProgramOptions&) override {
    CLI::App* reference_cmd = program.add_subcommand(
        "reference", "Print every component type, UI property and roster a scene file can name.");
    name_ = reference_cmd->get_name();
    reference_cmd->add_option("-o,--output", output_, "Markdown file to write (default: stdout)");
    return reference_cmd;
  }
  // Makes the whole text before any output is opened; the exit code is that of the write, 0 or 2.
  int run(const Content& content) override {
    return write_text_output(component_reference(content.types(), content.rosters()), output_);
  }

 private:
  // CLI11 fills this while parsing, so the command object must live from add_to until run. Left
  // empty, it means standard output.
  std::string output_;
};

}  // namespace

std::unique_ptr<Command> reference_command() {
  return std::make_unique<ReferenceCommand>();
}

}  // namespace toydeck::app
