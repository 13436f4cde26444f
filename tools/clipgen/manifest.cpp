// SPDX-License-Identifier: MIT
#include "tools/clipgen/manifest.h"

#include <set>
#include <stdexcept>

#include "tools/clipgen/belt_clips.h"
#include "tools/clipgen/gun_clips.h"

namespace toydeck::clipgen {

namespace {

// The clips a scene names one by one, all in `folder`.
std::vector<Clip> named_clips(std::string_view folder, const std::vector<std::string>& names,
                              const RecipeBook& recipes) {
  // RecipeBook::fixed has thrown already unless the file's fixed recipes and `names` match
  // exactly, so the find below cannot come back with end() and needs no check.
  const auto& fixed = recipes.fixed(names);
  std::vector<Clip> clips;
  // Walking `names` rather than the map keeps the clips in the caller's order; the map would give
  // them sorted by name.
  for (const std::string& name : names)
    clips.push_back(fixed_clip(folder, name, fixed.find(name)->second));
  return clips;
}

std::vector<Clip> ui_clips(const RecipeBook& recipes) {
  return named_clips("ui", {"click"}, recipes);
}

std::vector<Clip> combinations_clips(const RecipeBook& recipes) {
  return named_clips("combinations",
                     {"Helm", "Core", "Jets", "Legs", "Blade", "Trelk", "Sword", "Vorra", "Sillo",
                      "Mullox", "Super", "Reset"},
                     recipes);
}

}  // namespace

// All six files are loaded before a clip is built, so one that is missing or does not parse stops
// the run first. The order of the joined lists is the order of the manifest's lines.
std::vector<Clip> make_manifest(const std::filesystem::path& scene_folder) {
  const YamlFile belt_names = YamlFile::load(scene_folder / "cards" / "belt.yaml");
  const YamlFile gun_names = YamlFile::load(scene_folder / "cards" / "gun.yaml");
  const YamlFile belt_sounds = YamlFile::load(scene_folder / "sounds" / "belt.yaml");
  const YamlFile gun_sounds = YamlFile::load(scene_folder / "sounds" / "gun.yaml");
  const YamlFile ui_sounds = YamlFile::load(scene_folder / "sounds" / "ui.yaml");
  const YamlFile combinations_sounds =
      YamlFile::load(scene_folder / "sounds" / "combinations.yaml");

  // Cards and heroes are read as two tables, so a name must be unique within its own section but
  // may appear in both.
  std::vector<Clip> clips =
      belt_clips({NameTable::read(belt_names, "cards"), NameTable::read(belt_names, "heroes")},
                 RecipeBook::read(belt_sounds));
  for (Clip& clip : gun_clips(NameTable::read(gun_names, "cards"), RecipeBook::read(gun_sounds))) {
    clips.push_back(std::move(clip));
  }
  for (Clip& clip : ui_clips(RecipeBook::read(ui_sounds))) clips.push_back(std::move(clip));
  for (Clip& clip : combinations_clips(RecipeBook::read(combinations_sounds)))
    clips.push_back(std::move(clip));

  // The check runs on the joined list, so it also catches a path shared by clips of different
  // devices. insert().second is false for a path already in the set, which makes the second of the
  // two clips the one that throws.
  std::set<std::string> paths;
  for (const Clip& clip : clips) {
    if (!paths.insert(clip.path).second) throw std::logic_error("two clips at " + clip.path);
  }
  return clips;
}

// Each line ends in a newline, the last one too; an empty list gives an empty text.
std::string manifest_text(const std::vector<Clip>& clips, SpeechEngine engine) {
  std::string text;
  for (const Clip& clip : clips) text += manifest_line(clip, engine) + "\n";
  return text;
}

}  // namespace toydeck::clipgen
