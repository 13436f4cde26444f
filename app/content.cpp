#include "app/content.h"

#include "app/roster_tables.h"

#include "belt/belt_types.h"
#include "build_config/ad_units.h"
#include "engine/scene_builder.h"
#include "gun/gun_types.h"
#include "shell/shell_types.h"

namespace toydeck::app {

ContentPaths content_paths(const std::string& scenes_override) {
  ContentPaths p{TOYDECK_SCENES_DIR, TOYDECK_CLIPS_DIR};
  if (!scenes_override.empty()) p.scenes = scenes_override;
  return p;
}

scene_file::LoadOptions load_options(const ContentPaths& paths, bool strict) {
  scene_file::LoadOptions o;
  for (auto table : {main_roster_table(), gun_roster_table()}) o.rosters[table.name] = table;
  o.strict = strict;
  o.clip_folder = paths.clips;
  return o;
}

void register_all_types(TypeRegistry& registry) {
  register_engine_types(registry);
  belt::register_belt_types(registry);
  gun::register_gun_types(registry);
  shell::register_shell_types(
      registry, {std::string(ad_units::banner), std::string(ad_units::full_screen)});
}

}  // namespace toydeck::app
