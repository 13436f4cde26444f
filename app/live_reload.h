#pragma once
// Live reload: the current scene read again from its file and entered anew by its name, as a
// scene load is (its components start afresh). A file with errors replaces nothing: the running
// scene stays, and the errors are reported, one `file:line:col: message` each.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene_file/scene_list.h"

namespace toydeck::app {

struct ReloadOutcome {
  bool reloading = false;               // a load of the scene is requested for this frame's end
  std::vector<std::string> problems;    // the file's errors (reloading false) or its warnings
};

// Reads the running scene's file again. Without errors the scene's next visit uses it and one
// is requested now; every error is also an `error` trace event of kind "reload".
ReloadOutcome reload_current_scene(Runtime& runtime, scene_file::RegisteredScenes& scenes);

// What files that changed on disk mean for the scenes: a change to the running scene's own
// file reloads it (as above); another scene's file is read anew at that scene's next visit.
// Returns the outcome of the reload, if there was one.
std::optional<ReloadOutcome> follow_changed_files(Runtime& runtime,
                                                  scene_file::RegisteredScenes& scenes,
                                                  const std::vector<std::filesystem::path>& files);

}  // namespace toydeck::app
