// SPDX-License-Identifier: MIT
#include "app/window/live_reload.h"

#include <algorithm>
#include <variant>

#include "engine/audio/clip_pack.h"

namespace toydeck::app {

// Turns changed paths on disk into a reload of the running scene or into another scene's plan
// being forgotten. follow_changed_files first sorts the paths into picture and clip names, then
// matches them against the file of each registered scene, and searches the running scene's plan
// for a changed asset only if its own file was not among them. Both routes to a reload end in
// reload_current_scene, which requests the load only when the reread gave no errors.
ReloadOutcome reload_current_scene(Runtime& runtime, scene_file::RegisteredScenes& scenes) {
  ReloadOutcome out;
  Scene* current = runtime.scene();
  if (current == nullptr) return out;
  const std::string name = current->name();
  std::vector<scene_file::Problem> problems = scenes.reread(name);
  const bool errors = scene_file::count_errors(problems) > 0;
  for (const scene_file::Problem& p : problems) {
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

// weakly_canonical also accepts a path whose last parts do not exist, so a deleted file can still
// be compared. With the error code it gives an empty path on failure instead of throwing.
std::filesystem::path resolved(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::weakly_canonical(path, ec);
}

// `file` below `folder`, or nothing when it is not inside it.
std::optional<std::string> below(const std::filesystem::path& folder,
                                 const std::filesystem::path& file) {
  if (folder.empty()) return std::nullopt;
  // Both sides are resolved first, so a link or a dot in either does not hide a match. For the
  // folder /a/scenes, /a/scenes/ui/x.png gives ui/x.png, while /a/other/x.png gives ../other/x.png
  // and is refused for its first element.
  const std::filesystem::path relative = resolved(file).lexically_relative(resolved(folder));
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  return relative.generic_string();
}

bool is_clip_file(const std::filesystem::path& file) {
  return file.extension() == ".wav" || file.extension() == ".ogg";
}

ChangedAssets changed_assets(const ContentFolders& content,
                             const std::vector<std::filesystem::path>& files) {
  ChangedAssets out;
  for (const std::filesystem::path& file : files) {
    if (file.extension() == ".yaml") continue;
    // Any file but YAML below the scenes folder counts here, whatever its extension, so a clip
    // kept there is listed as a picture too.
    if (auto picture = below(content.scenes, file)) out.pictures.push_back(*picture);
    if (!is_clip_file(file)) continue;
    for (const auto* folders : {&content.clip_folders, &content.packs})
      for (const std::filesystem::path& folder : *folders)
        if (auto clip = below(folder, file)) out.clips.push_back(*clip);
  }
  return out;
}

bool uses_any(const scene_file::ScenePlan& plan, const ChangedAssets& assets) {
  const auto changed = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  for (const scene_file::PlannedObject& o : plan.objects)
    if (!o.ui.image.empty() && changed(assets.pictures, o.ui.image)) return true;
  std::vector<std::string> clip_keys;
  // Both sides of the comparison go through clip_key, so a changed file and a scene's clip setting
  // are matched in the same form.
  for (const std::string& clip : assets.clips) clip_keys.push_back(audio::clip_key(clip));
  for (const scene_file::PlannedComponent& c : plan.components)
    if (auto* sound = std::get_if<SoundSourceSettings>(&c.settings))
      if (!sound->clip.empty() && changed(clip_keys, audio::clip_key(sound->clip))) return true;
  return false;
}

}  // namespace

FollowedChanges follow_changed_files(Runtime& runtime, scene_file::RegisteredScenes& scenes,
                                     const ContentFolders& content,
                                     const std::vector<std::filesystem::path>& files) {
  FollowedChanges out;
  if (files.empty() || runtime.scene() == nullptr) return out;
  out.assets = changed_assets(content, files);
  const std::string current = runtime.scene()->name();
  bool reload = false;
  for (const std::string& name : scenes.names()) {
    const std::filesystem::path file = resolved(scenes.file_of(name));
    for (const auto& changed : files) {
      if (resolved(changed) != file) continue;
      // Only noted here, so several changed paths lead to a single reload after the loop.
      if (name == current)
        reload = true;
      else
        scenes.forget(name);
    }
  }
  if (!reload)
    if (const auto plan = scenes.plan_of(current)) reload = uses_any(*plan, out.assets);
  if (reload) out.reload = reload_current_scene(runtime, scenes);
  return out;
}

}  // namespace toydeck::app
