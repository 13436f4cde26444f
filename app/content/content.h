// SPDX-License-Identifier: MIT
#pragma once
// Where the app finds its content: the scenes folder (scene files, card names, adverts), the
// folder of generated clips and the person's clip packs. The first two default to the program's
// data folder (app/data_folder.h); --scenes overrides the scenes folder. The packs are
// --clips DIR, then the person's own $XDG_DATA_HOME/toydeck/clips if it is there: the first that
// has a clip wins.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/clip_pack.h"
#include "engine/component_type.h"
#include "engine/scene_file/options.h"
#include "engine/scene_file/scene_list.h"

namespace toydeck::app {

struct ContentPaths {
  std::filesystem::path scenes;              // holds scenes.yaml
  std::filesystem::path clips;               // holds belt/, gun/, ui/
  bool clips_made = true;                    // false in a build without sound (TOYDECK_CLIPS=OFF)
  std::vector<std::filesystem::path> packs;  // clip packs, first first

  // Where clips are read from after the packs: the scenes' own, then the made ones.
  std::vector<std::filesystem::path> clip_folders() const;
  // The folders whose captions.yaml say what their clips say, first first: the packs, then the
  // scenes' own clips.
  std::vector<std::filesystem::path> caption_folders() const;
};

// Says on stderr where it looked when no data folder is found and there is no override, and
// when the data has no clips (a build with TOYDECK_CLIPS=OFF).
ContentPaths content_paths(const std::string& scenes_override,
                           const std::string& clips_override = {});

// The clip packs of `paths`, listed.
std::vector<audio::ClipPack> open_clip_packs(const ContentPaths& paths);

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
