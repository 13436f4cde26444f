#include "tools/clipgen/manifest.h"

#include <set>
#include <stdexcept>

#include "tools/clipgen/belt_clips.h"
#include "tools/clipgen/gun_clips.h"

namespace toydeck::clipgen {

namespace {

std::vector<Clip> ui_clips(const RecipeBook& recipes) {
  const std::vector<std::string> names{"click"};
  const auto& fixed = recipes.fixed(names);
  std::vector<Clip> clips;
  for (const std::string& name : names)
    clips.push_back(fixed_clip("ui", name, fixed.find(name)->second));
  return clips;
}

}  // namespace

std::vector<Clip> make_manifest(const std::filesystem::path& scene_folder) {
  const YamlFile belt_names = YamlFile::load(scene_folder / "cards" / "belt.yaml");
  const YamlFile gun_names = YamlFile::load(scene_folder / "cards" / "gun.yaml");
  const YamlFile belt_sounds = YamlFile::load(scene_folder / "sounds" / "belt.yaml");
  const YamlFile gun_sounds = YamlFile::load(scene_folder / "sounds" / "gun.yaml");
  const YamlFile ui_sounds = YamlFile::load(scene_folder / "sounds" / "ui.yaml");

  std::vector<Clip> clips =
      belt_clips({NameTable::read(belt_names, "cards"), NameTable::read(belt_names, "heroes")},
                 RecipeBook::read(belt_sounds));
  for (Clip& clip : gun_clips(NameTable::read(gun_names, "cards"), RecipeBook::read(gun_sounds))) {
    clips.push_back(std::move(clip));
  }
  for (Clip& clip : ui_clips(RecipeBook::read(ui_sounds))) clips.push_back(std::move(clip));

  std::set<std::string> paths;
  for (const Clip& clip : clips) {
    if (!paths.insert(clip.path).second) throw std::logic_error("two clips at " + clip.path);
  }
  return clips;
}

std::string manifest_text(const std::vector<Clip>& clips, SpeechEngine engine) {
  std::string text;
  for (const Clip& clip : clips) text += manifest_line(clip, engine) + "\n";
  return text;
}

}  // namespace toydeck::clipgen
