/*
 * Reads the running scene's file again and asks the runtime to load it, provided the file has no
 * errors. Changed files are matched against the registered scenes: a scene that isn't running is
 * only forgotten, while a change to the running one leads to the reload.
 */
#include "app/live_reload.h"

namespace toydeck::app {

ReloadOutcome reload_current_scene(Runtime& runtime, scene_file::RegisteredScenes& scenes) {
  ReloadOutcome out;
  Scene* current = runtime.scene();
  if (current == nullptr) return out;
  const std::string name = current->name();
  std::vector<scene_file::Problem> problems = scenes.reread(name);
  const bool errors = scene_file::count_errors(problems) > 0;
  for (const scene_file::Problem& p : problems) {
    // One error hides the warnings, so the list holds either errors alone or warnings alone.
    if (errors && p.severity != scene_file::Severity::Error) continue;
    out.problems.push_back(to_string(p));
    if (errors) runtime.report_error("reload", out.problems.back());
  }
  if (!errors) {
    runtime.load_scene(name);
    out.reloading = true;
  }
  return out;
}

namespace {

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  // The error_code overloads report trouble without throwing, and resolving both paths lets
  // different spellings of one file match.
  std::error_code ec;
  return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

}  // namespace

std::optional<ReloadOutcome> follow_changed_files(Runtime& runtime,
                                                  scene_file::RegisteredScenes& scenes,
                                                  const std::vector<std::filesystem::path>& files) {
  if (files.empty() || runtime.scene() == nullptr) return std::nullopt;
  const std::string current = runtime.scene()->name();
  // Only noted here, so that the other changed scenes are forgotten first and a file listed twice
  // reloads once.
  bool reload = false;
  for (const std::string& name : scenes.names()) {
    const std::filesystem::path file = scenes.file_of(name);
    for (const auto& changed : files) {
      if (!same_file(changed, file)) continue;
      if (name == current) reload = true;
      else scenes.forget(name);
    }
  }
  if (!reload) return std::nullopt;
  return reload_current_scene(runtime, scenes);
}

}  // namespace toydeck::app
