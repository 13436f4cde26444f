#pragma once
// Where the app finds its content: the scenes folder (scene files, card names, adverts) and the
// folder of generated clips. Both default to the program's data folder (app/data_folder.h);
// --scenes overrides the scenes folder.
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

// Says on stderr where it looked when no data folder is found and there is no override, and
// when the data has no clips (a build with TOYDECK_CLIPS=OFF).
ContentPaths content_paths(const std::string& scenes_override);

// A script named on the command line: the file itself when it exists, else the file of that
// relative path in the scenes folder, so `toydeck run demo/gun.txt` runs from any folder.
std::string find_script(const std::string& script, const std::string& scenes_override);

// The loader's options for the app's content: both card tables, the clip folder, strictness.
scene_file::LoadOptions load_options(const ContentPaths& paths, bool strict);

// The scene list of the content, its problems printed to stderr; empty when it has errors.
std::optional<scene_file::SceneList> read_scene_list(const ContentPaths& paths);

// Every component type the app knows: the engine's, the belt's, the gun's and the shell's.
void register_all_types(TypeRegistry& registry);

}  // namespace toydeck::app
