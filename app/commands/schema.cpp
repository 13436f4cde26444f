// SPDX-License-Identifier: MIT
#include "app/commands/schema.h"

#include <string>

#include "app/commands/text_output.h"
#include "app/reference/scene_schema.h"

namespace toydeck::app {

namespace {

// Like the reference, it needs the content for its types and rosters, so the schema follows what
// is registered and listed there.
class SchemaCommand final : public Command {
 public:
  CLI::App* add_to(CLI::App& program, ProgramOptions&) override {
    CLI::App* schema_cmd = program.add_subcommand(
        "schema",
        "Write a JSON Schema of scene files, for an editor's YAML completion and checks.");
    name_ = schema_cmd->get_name();
    schema_cmd->add_option("-o,--output", output_, "JSON file to write (default: stdout)");
    return schema_cmd;
  }
  // The schema is complete before the file is opened, and a failed write becomes the exit code.
  int run(const Content& content) override {
    return write_text_output(scene_schema(content.types(), content.rosters()), output_);
  }

 private:
  // Bound by reference in add_to and read in run; empty or "-" sends the schema to standard
  // output.
  std::string output_;
};

}  // namespace

std::unique_ptr<Command> schema_command() {
  return std::make_unique<SchemaCommand>();
}

}  // namespace toydeck::app
