// SPDX-License-Identifier: MIT
#include "app/commands/preview.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/content/content.h"
#include "app/headless/headless.h"

namespace toydeck::app {

namespace {

// The listed scene `word` names: by its name, or by its file.
std::string scene_named(const scene_file::SceneList& list, const std::string& word) {
  if (list.find(word)) return word;
  std::error_code ec;
  std::filesystem::path wanted = std::filesystem::weakly_canonical(word, ec);
  for (const scene_file::SceneListEntry& e : list.scenes)
    if (!ec && std::filesystem::weakly_canonical(list.path_of(e), ec) == wanted) return e.name;
  return {};
}

}  // namespace

int run_preview(const PreviewArgs& args) {
  ContentPaths paths = content_paths(args.scenes_dir);
  std::optional<scene_file::SceneList> list = read_scene_list(paths);
  if (!list) return 1;
  std::string scene = scene_named(*list, args.scene);
  if (scene.empty()) {
    std::string names;
    for (const auto& e : list->scenes) names += (names.empty() ? "" : ", ") + e.name;
    std::fprintf(stderr, "no scene named '%s' in %s (scenes: %s)\n", args.scene.c_str(),
                 list->list_file.c_str(), names.c_str());
    return 1;
  }
  std::ostringstream at;
  at.precision(17);
  at << args.at;
  std::vector<ScriptCommand> commands;
  if (!args.ads) commands.push_back({1, "ads", {"load-after", "never"}});
  commands.push_back({2, "wait", {at.str()}});
  commands.push_back({3, "snapshot", {args.output}});
  RunArgs run;
  run.script = "preview";
  run.scene = scene;
  run.strict = args.strict;
  run.scenes_dir = args.scenes_dir;
  return run_commands(run, commands);
}

}  // namespace toydeck::app
