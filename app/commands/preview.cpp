// SPDX-License-Identifier: MIT
#include "app/commands/preview.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/headless/headless.h"

namespace toydeck::app {

namespace {

// The listed scene `word` names: by its name, or by its file.
std::string scene_named(const scene_file::SceneList& list, const std::string& word) {
  // A scene name wins over a file of the same name.
  if (list.find(word)) return word;
  std::error_code ec;
  // Both sides are made canonical before comparing, so a relative path and the list's own path to
  // one file are equal. If the word cannot be resolved, ec stays set, no entry is compared and the
  // result is empty.
  std::filesystem::path wanted = std::filesystem::weakly_canonical(word, ec);
  for (const scene_file::SceneListEntry& e : list.scenes)
    if (!ec && std::filesystem::weakly_canonical(list.path_of(e), ec) == wanted) return e.name;
  return {};
}

}  // namespace

// Builds a short script in memory and gives it to the headless runner, so a preview takes the same
// path as a scripted run.
int run_preview(const Content& content, const PreviewArgs& args) {
  if (!content.report_scene_list()) return 1;
  const scene_file::SceneList& list = content.scene_list();
  std::string scene = scene_named(list, args.scene);
  if (scene.empty()) {
    std::string names;
    // The names are listed so that a mistyped scene can be corrected from the message alone.
    for (const auto& e : list.scenes) names += (names.empty() ? "" : ", ") + e.name;
    std::fprintf(stderr, "no scene named '%s' in %s (scenes: %s)\n", args.scene.c_str(),
                 list.list_file.c_str(), names.c_str());
    return 1;
  }
  std::ostringstream at;
  // 17 significant digits bring any double back unchanged when the text is read again; the default
  // of six would turn 1234.5678 into 1234.57.
  at.precision(17);
  at << args.at;
  std::vector<ScriptCommand> commands;
  // Comes before the wait, so that adverts are already held back while the scene plays up to the
  // picture.
  if (!args.ads) commands.push_back({1, "ads", {"load-after", "never"}});
  commands.push_back({2, "wait", {at.str()}});
  // Must stay last: the picture shows the scene as the wait leaves it. With --at 1.5 the commands
  // are ads, wait 1.5, snapshot.
  commands.push_back({3, "snapshot", {args.output}});
  RunArgs run;
  // Stands where a script's path would be; the commands themselves are passed along ready-made.
  run.script = "preview";
  run.scene = scene;
  run.strict = args.strict;
  return run_commands(content, run, commands);
}

namespace {

class PreviewCommand final : public Command {
 public:
  CLI::App* add_to(CLI::App& program, ProgramOptions& options) override {
    CLI::App* preview_cmd =
        program.add_subcommand("preview",
                               "Draw a scene into a PNG as it looks some time after it starts.\n"
                               "Example: toydeck preview Belt -o belt.png --at 1.5");
    name_ = preview_cmd->get_name();
    preview_cmd->add_option("SCENE", preview_.scene, "Scene name, or the file of a listed scene")
        ->required();
    preview_cmd->add_option("-o,--output", preview_.output, "PNG file to write")->required();
    // Accepts 0 to 3600, both ends included. Without the option PreviewArgs keeps its 0, the start
    // of the scene.
    preview_cmd->add_option("--at", preview_.at, "Seconds after the scene starts (default 0)")
        ->check(finite_number)
        ->check(CLI::Range(0.0, 3600.0));
    preview_cmd->add_flag("--ads", preview_.ads, "Show the adverts the scene asks for");
    preview_cmd->add_flag("--strict", preview_.strict, "Treat unbound references as errors");
    add_scenes_option(*preview_cmd, options.content);
    return preview_cmd;
  }
  int run(const Content& content) override { return run_preview(content, preview_); }

 private:
  PreviewArgs preview_;
};

}  // namespace

std::unique_ptr<Command> preview_command() {
  return std::make_unique<PreviewCommand>();
}

}  // namespace toydeck::app
