// SPDX-License-Identifier: MIT
#pragma once
// The app's content, opened once when the program starts and handed to the command it runs: where
// it is (the scenes folder with scene files, card names and adverts; the folder of generated
// clips; the person's clip packs), the scene list, the card tables with their names, the words
// the clips say and the plan cache. The first two folders default to the program's data folder
// (app/content/data_folder.h); --scenes overrides the scenes folder. The packs are --clips DIR,
// then the person's own $XDG_DATA_HOME/toydeck/clips if it is there: the first that has a clip
// wins.
//
// Opening says on stderr where it looked when no data folder is found and there is no override,
// when the data has no clips (a build with TOYDECK_CLIPS=OFF), and what the card names files
// lack. The scene list's problems and the caption words' problem are kept for the command to
// show in its own way.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/captions/caption_words.h"
#include "engine/audio/clip_pack.h"
#include "engine/component_type.h"
#include "engine/scene_file/loader.h"
#include "engine/scene_file/options.h"
#include "engine/scene_file/roster_table.h"
#include "engine/scene_file/scene_list.h"

namespace toydeck::app {

// What the command line says of where the content is (--scenes, --clips); empty for the
// defaults.
struct ContentOptions {
  std::string scenes_dir;
  std::string clips_dir;  // a clip pack
};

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

using Rosters = std::map<std::string, scene_file::RosterTable, std::less<>>;

class Content {
 public:
  // Nothing opened: for a command that reads no content.
  Content() = default;
  explicit Content(const ContentOptions& options);
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  const ContentPaths& paths() const { return paths_; }
  // Every component type the app knows: the engine's, the belt's, the gun's and the shell's.
  const TypeRegistry& types() const { return types_; }
  // The card tables scene files repeat templates over, keyed "main" and "gun", names included.
  const Rosters& rosters() const { return load_options_.rosters; }
  const scene_file::SceneList& scene_list() const { return scene_list_; }
  const std::vector<scene_file::Problem>& scene_list_problems() const { return list_problems_; }
  // What reading the card names files found (an unusable file is an error).
  const std::vector<scene_file::Problem>& roster_problems() const { return roster_problems_; }
  // Prints the card names' and the scene list's problems to stderr; false when the scene list
  // has errors and cannot be used.
  bool report_scene_list() const;
  const std::vector<audio::ClipPack>& packs() const { return packs_; }
  const CaptionWords& caption_words() const { return caption_words_; }
  // Why a captions file there cannot be used, or empty.
  const std::string& caption_problem() const { return caption_problem_; }

  // The loader's options for this content: both card tables, the clip folder and the plan cache
  // (app/content/plan_cache_options.h). Not strict; warnings and the cache's notes go nowhere
  // until the command says where.
  const scene_file::LoadOptions& load_options() const { return load_options_; }
  // The loader of the listed scenes with `options` (load_options(), as the command sets them).
  scene_file::SceneLoader scene_loader(scene_file::LoadOptions options) const {
    return scene_file::SceneLoader(types_, std::move(options), scene_list_);
  }

  // A script named on the command line: the file itself when it exists, else the file of that
  // relative path in the scenes folder, so `toydeck run demo/gun.txt` runs from any folder.
  std::string find_script(const std::string& script) const;

 private:
  TypeRegistry types_;
  ContentPaths paths_;
  bool scenes_found_ = false;  // a data folder or --scenes names the scenes folder
  scene_file::SceneList scene_list_;
  std::vector<scene_file::Problem> list_problems_;
  std::vector<scene_file::Problem> roster_problems_;
  std::vector<audio::ClipPack> packs_;
  CaptionWords caption_words_;
  std::string caption_problem_;
  scene_file::LoadOptions load_options_;
};

// Registers every component type the app knows with `registry`.
void register_all_types(TypeRegistry& registry);

}  // namespace toydeck::app
