// SPDX-License-Identifier: MIT
#include "engine/scene_file/scene_list.h"

#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/scene_file/1_read_yaml.h"
#include "engine/scene_file/asset_paths.h"
#include "engine/scene_file/values.h"

namespace toydeck::scene_file {

// Turns the scene list's YAML into name and file pairs, and looks a scene up by its exact name.
// Loading passes a series of checks in order: size, parse, shape, entry count, then each entry by
// itself. A failure before the entries gives a list with its paths set but no scenes, while a bad
// entry is only left out and the rest still load. The pointer a lookup returns points into
// `scenes`, so it holds only until that vector changes.
const SceneListEntry* SceneList::find(std::string_view name) const {
  for (const SceneListEntry& e : scenes)
    if (e.name == name) return &e;
  return nullptr;
}

SceneList load_scene_list(const std::filesystem::path& list_file, std::vector<Problem>& problems,
                          const Limits& limits) {
  SceneList list;
  list.list_file = list_file;
  // A bare file name has an empty parent path, so "scenes.yaml" gets "." as its folder.
  list.folder = list_file.parent_path().empty() ? "." : list_file.parent_path();
  Problems found(list_file.string(), limits.max_errors);
  // Every return below goes through here, since problems left in `found` would not reach the
  // caller.
  auto finish = [&] {
    for (Problem& p : found.take()) problems.push_back(std::move(p));
    return list;
  };
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(list_file, ec);
  if (ec) {
    found.error({}, "", "cannot read the scene list: " + ec.message());
    return finish();
  }
  // Checked before reading, so an oversized file is not loaded into memory. A file of exactly the
  // limit passes.
  if (size > limits.max_file_bytes) {
    found.error(
        {}, "",
        "the scene list is larger than " + std::to_string(limits.max_file_bytes) + " bytes");
    return finish();
  }
  std::ifstream in(list_file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::optional<Node> root = read_yaml(text.str(), limits, found);
  if (!root) return finish();
  ValueReader r(found, "");
  if (!r.mapping(*root, "scene list", {"scenes"})) return finish();
  const Node* scenes = root->find("scenes");
  if (!scenes || !scenes->is_map()) {
    r.error(root->at, "a scene list is scenes: {NAME: FILE, ...}");
    return finish();
  }
  if (scenes->entries.size() > limits.max_listed_scenes) {
    found.error(scenes->at, "",
                "the scene list names " + std::to_string(scenes->entries.size()) +
                    " scenes; it may name " + std::to_string(limits.max_listed_scenes) +
                    " at most");
    return finish();
  }
  std::map<std::filesystem::path, std::string> named_by;  // file → the first scene it is
  for (const MapEntry& e : scenes->entries) {
    std::optional<std::string> file = r.text(e.value, "scene " + e.key);
    if (!file) continue;
    std::string why;
    std::optional<std::filesystem::path> normal = inside_folder(*file, why);
    if (e.key.empty()) {
      found.error(e.key_at, "", "a scene name is not empty");
    } else if (!normal) {
      found.error(e.value.at, "",
                  "scene " + e.key + ": \"" + *file + "\": " + why +
                      " (files are relative to the scenes folder)");
    } else {
      // emplace() keeps the first name. With A and B both on menu.yaml, B's entry draws the
      // warning naming A, and both are still listed.
      if (auto [first, fresh] = named_by.emplace(*normal, e.key); !fresh)
        found.warning(e.value.at, "",
                      "scene " + e.key + ": " + normal->string() + " is the scene " +
                          first->second + " already; each scene has a file of its own");
      list.scenes.push_back({e.key, *normal, e.key_at});
    }
  }
  return finish();
}

}  // namespace toydeck::scene_file
