// SPDX-License-Identifier: MIT
#include "app/content/content.h"

#include <cstdio>

#include "app/content/data_folder.h"
#include "app/content/plan_cache_options.h"
#include "app/content/roster_tables.h"
#include "app/content/user_dirs.h"
#include "engine/audio/clip_folders.h"

#include "belt/belt_types.h"
#include "build_config/ad_units.h"
#include "engine/engine_types.h"
#include "gun/gun_types.h"
#include "shell/shell_types.h"

namespace toydeck::app {

namespace {

// Runs the search for the running process. The places tried are appended to searched even when a
// folder is found, the successful one last.
std::optional<DataFolder> find_data_folder(std::vector<std::filesystem::path>& searched) {
  return find_data_folder(this_program_search(), searched);
}

ContentPaths content_paths(const std::string& scenes_override, const std::string& clips_override,
                           bool& scenes_found) {
  std::vector<std::filesystem::path> searched;
  std::optional<DataFolder> found = find_data_folder(searched);
  if (!found && scenes_override.empty()) {
    std::string places;
    for (const auto& dir : searched) places += "\n  " + dir.string();
    std::fprintf(stderr,
                 "toydeck: no data folder with a scenes.yaml found; looked in:%s\n"
                 "Install toydeck, or name a scenes folder with --scenes DIR.\n",
                 places.c_str());
  }
  // Without a data folder the first place looked at stands in, so later messages name it.
  ContentPaths p;
  if (found) {
    // The build's data has clips when the build made them; an installed copy when it has them.
    std::error_code ec;
    // A build tree states whether it made clips, and that answer is taken even if the folder
    // disagrees. An installed folder leaves the value unset, so the disk decides; the error code
    // turns a failed lookup into false instead of an exception.
    const bool made =
        found->clips_made ? *found->clips_made : std::filesystem::is_directory(found->clips, ec);
    p = {found->scenes, found->clips, made, {}};
  } else if (!searched.empty()) {
    // Marking the clips as made here keeps the TOYDECK_CLIPS=OFF message below from appearing when
    // the real trouble is that no data folder was found.
    p = {searched.front(), searched.front() / "clips", true, {}};
  }
  if (!scenes_override.empty()) p.scenes = scenes_override;
  scenes_found = found || !scenes_override.empty();
  if (!clips_override.empty()) p.packs.emplace_back(clips_override);
  std::error_code error;
  // The test for an empty data_home() matters: an empty path joined with clips is the relative
  // path clips, which would pick up a folder of that name in the current directory. Pushed after
  // --clips, so that pack keeps precedence.
  if (const auto own = data_home() / "clips";
      !data_home().empty() && std::filesystem::is_directory(own, error)) {
    p.packs.push_back(own);
  }
  if (!p.clips_made) {
    std::fputs("toydeck: built without sound clips (TOYDECK_CLIPS=OFF): the scenes play silent\n",
               stderr);
  }
  return p;
}

// Both card tables with the names their files give; what the files lack goes to stderr.
Rosters card_tables(const ContentPaths& paths, std::vector<scene_file::Problem>& problems) {
  auto main = main_roster_table();
  add_card_names(main, paths.scenes / "cards" / "belt.yaml", problems);
  auto gun = gun_roster_table();
  add_card_names(gun, paths.scenes / "cards" / "gun.yaml", problems);
  Rosters rosters;
  // The key is copied into the map before the assignment moves the table, so main.name is still
  // intact when it is read.
  rosters[main.name] = std::move(main);
  rosters[gun.name] = std::move(gun);
  return rosters;
}

}  // namespace

// The order matters: content_paths fills paths_ and scenes_found_, and the card tables, scene
// list, packs and caption words are all read from those paths.
Content::Content(const ContentOptions& options) {
  register_all_types(types_);
  if (cache_home().empty() || config_home().empty())
    std::fputs("toydeck: no home folder (HOME is not set): no settings and no caches are kept\n",
               stderr);
  paths_ = content_paths(options.scenes_dir, options.clips_dir, scenes_found_);
  load_options_.rosters = card_tables(paths_, roster_problems_);
  load_options_.clip_folder = paths_.clips;
  load_options_.check_clips = paths_.clips_made;
  load_options_.way_back_types = {"Backtomenu", "Quitapp"};
  load_options_.start_scene = "Menu";  // where the window and the headless runner begin
  scene_list_ = scene_file::load_scene_list(paths_.scenes / "scenes.yaml", list_problems_);
  for (const std::filesystem::path& folder : paths_.packs)
    packs_.push_back(audio::ClipPack::open(folder));
  caption_words_ = CaptionWords::load(paths_.clips, caption_problem_, paths_.caption_folders());
  load_options_.plan_cache = app_plan_cache(nullptr);
}

// Roster problems are printed but do not affect the result; only errors in the scene list make it
// false.
bool Content::report_scene_list() const {
  for (const auto& p : roster_problems_) std::fprintf(stderr, "%s\n", to_string(p).c_str());
  for (const auto& p : list_problems_) std::fprintf(stderr, "%s\n", to_string(p).c_str());
  return scene_file::count_errors(list_problems_) == 0;
}

std::vector<std::filesystem::path> ContentPaths::clip_folders() const {
  return audio::clip_folders(scenes, clips);
}

// Taking front() relies on audio::clip_folders returning at least one folder, with the scenes' own
// first.
std::vector<std::filesystem::path> ContentPaths::caption_folders() const {
  std::vector<std::filesystem::path> folders = packs;
  folders.push_back(clip_folders().front());
  return folders;
}

std::string Content::find_script(const std::string& script) const {
  std::error_code ec;
  const std::filesystem::path given(script);
  if (std::filesystem::exists(given, ec) || given.is_absolute() || !scenes_found_) return script;
  const std::filesystem::path inside = paths_.scenes / given;
  return std::filesystem::is_regular_file(inside, ec) ? inside.string() : script;
}

void register_all_types(TypeRegistry& registry) {
  register_engine_types(registry);
  belt::register_belt_types(registry);
  gun::register_gun_types(registry);
  shell::register_shell_types(registry,
                              {std::string(ad_units::banner), std::string(ad_units::full_screen)});
}

}  // namespace toydeck::app
