#pragma once
// Where the app finds its content: the scenes folder (scene files, card names, adverts) and the
// folder of generated clips. Both default to the places the build knows; --scenes overrides.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/component_type.h"
#include "engine/scene_file/options.h"
#include "engine/scene_file/scene_list.h"

namespace toydeck::app {

struct ContentPaths {
  std::filesystem::path scenes;  // holds scenes.yaml
  std::filesystem::path clips;   // holds belt/, gun/, ui/
  bool clips_made = true;        // false in a build without sound (TOYDECK_CLIPS=OFF)
};

// Says so on stderr when the build made no clips.
ContentPaths content_paths(const std::string& scenes_override);

// The loader's options for the app's content: both card tables, the clip folder, strictness.
scene_file::LoadOptions load_options(const ContentPaths& paths, bool strict);

// The scene list of the content, its problems printed to stderr; empty when it has errors.
std::optional<scene_file::SceneList> read_scene_list(const ContentPaths& paths);

// Every component type the app knows: the engine's, the belt's, the gun's and the shell's.
void register_all_types(TypeRegistry& registry);

}  // namespace toydeck::app
