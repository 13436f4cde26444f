// SPDX-License-Identifier: MIT
#pragma once
// Live reload: the current scene read again from its file and entered anew by its name, as a
// scene load is (its components start afresh). A file with errors replaces nothing: the running
// scene stays, and the errors are reported, one `file:line:col: message` each. A changed picture
// or clip that the scene shows or plays reloads it too, once the caches have let go of it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene_file/registered_scenes.h"

namespace toydeck::app {

struct ReloadOutcome {
  bool reloading = false;             // a load of the scene is requested for this frame's end
  std::vector<std::string> problems;  // the file's errors (reloading false) or its warnings
};

// Reads the running scene's file again. Without errors the scene's next visit uses it and one
// is requested now; every error is also an `error` trace event of kind "reload".
ReloadOutcome reload_current_scene(Runtime& runtime, scene_file::RegisteredScenes& scenes);

// Where the files scenes are made from live: scene files and pictures below `scenes`, clips
// below the clip folders (the scenes' own, the made ones) and the clip packs.
struct ContentFolders {
  std::filesystem::path scenes;
  std::vector<std::filesystem::path> clip_folders;
  std::vector<std::filesystem::path> packs;
};

// The pictures and clips among changed files, as scenes name them: a picture by its path below
// the scenes folder, a clip by its path below its folder or pack (in the file's own extension).
struct ChangedAssets {
  std::vector<std::string> pictures;
  std::vector<std::string> clips;
};

struct FollowedChanges {
  // For the caller to let go of in the picture and clip caches before the next frame, when the
  // reload it may have asked for builds the scene.
  ChangedAssets assets;
  std::optional<ReloadOutcome> reload;  // when the running scene was reloaded
};

// What files that changed on disk mean for the scenes: a change to the running scene's own
// file, or to a picture or clip it uses, reloads it (as above); another scene's file is read
// anew at that scene's next visit.
FollowedChanges follow_changed_files(Runtime& runtime, scene_file::RegisteredScenes& scenes,
                                     const ContentFolders& content,
                                     const std::vector<std::filesystem::path>& files);

}  // namespace toydeck::app
