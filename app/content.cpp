/*
 * Locates the app's content and prepares what the scene loader needs from it. The paths come
 * first, since both the loader options and the scene list are read from them. Registering the
 * component types stands apart and needs no paths.
 */
#include "app/content.h"

#include <cstdio>

#include "app/roster_tables.h"

#include "belt/belt_types.h"
#include "build_config/ad_units.h"
#include "engine/engine_types.h"
#include "gun/gun_types.h"
#include "shell/shell_types.h"

namespace toydeck::app {

ContentPaths content_paths(const std::string& scenes_override) {
  ContentPaths p{TOYDECK_SCENES_DIR, TOYDECK_CLIPS_DIR, TOYDECK_CLIPS_MADE};
  // Only the scenes folder moves with the override; clips still come from the built-in folder.
  if (!scenes_override.empty()) p.scenes = scenes_override;
  if (!p.clips_made) {
    std::fputs("toydeck: built without sound clips (TOYDECK_CLIPS=OFF): the scenes play silent\n",
               stderr);
  }
  return p;
}

scene_file::LoadOptions load_options(const ContentPaths& paths, bool strict) {
  scene_file::LoadOptions o;
  std::string problems;
  auto main = main_roster_table();
  add_card_names(main, paths.scenes / "cards" / "belt.yaml", problems);
  auto gun = gun_roster_table();
  add_card_names(gun, paths.scenes / "cards" / "gun.yaml", problems);
  // Problems from both card files are printed together and do not stop the load; the tables go on
  // with the names they have.
  if (!problems.empty()) std::fputs(problems.c_str(), stderr);
  o.rosters[main.name] = std::move(main);
  o.rosters[gun.name] = std::move(gun);
  o.strict = strict;
  o.clip_folder = paths.clips;
  // Clips are checked only when the build made them.
  o.check_clips = paths.clips_made;
  return o;
}

std::optional<scene_file::SceneList> read_scene_list(const ContentPaths& paths) {
  std::vector<scene_file::Problem> problems;
  auto list = scene_file::load_scene_list(paths.scenes / "scenes.yaml", problems);
  for (const auto& p : problems) std::fprintf(stderr, "%s\n", to_string(p).c_str());
  // Warnings are printed too, but only errors withhold the list.
  if (scene_file::count_errors(problems) > 0) return std::nullopt;
  return list;
}

void register_all_types(TypeRegistry& registry) {
  register_engine_types(registry);
  belt::register_belt_types(registry);
  gun::register_gun_types(registry);
  // The advert unit names come from the build's configuration, copied into strings for the shell's
  // types.
  shell::register_shell_types(
      registry, {std::string(ad_units::banner), std::string(ad_units::full_screen)});
}

}  // namespace toydeck::app
