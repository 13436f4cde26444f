// SPDX-License-Identifier: MIT
#include "engine/scene_file/list_rules.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <system_error>

namespace toydeck::scene_file {

// Two checks compare the scene list with what surrounds it, and both return warnings. One walks
// the links between scenes from the start scene and reports listed scenes the walk never meets.
// The other searches the list's folder for YAML files that look like scenes but are not listed.
std::vector<Problem> unreachable_scenes(const SceneList& list, const std::string& start,
                                        const SceneLinks& links) {
  std::vector<Problem> found;
  if (start.empty() || !list.find(start)) return found;
  std::set<std::string, std::less<>> reached{start};
  std::vector<std::string> next{start};
  bool unknown = false;  // a reached scene that did not load: where it leads is not known
  while (!next.empty()) {
    const std::string at = next.back();
    next.pop_back();
    const auto it = links.find(at);
    if (it == links.end()) {
      unknown = true;
      continue;
    }
    for (const std::string& to : it->second)
      if (list.find(to) && reached.insert(to).second) next.push_back(to);
  }
  // A scene without known links might lead to any of the others, so a single one withholds all the
  // warnings.
  if (unknown) return found;
  for (const SceneListEntry& e : list.scenes)
    if (!reached.count(e.name))
      found.push_back({Severity::Warning, list.list_file.string(), e.at.line, e.at.column, "",
                       "scene " + e.name + " is never reached from " + start +
                           ": no button, animation event or search of a scene reached from " +
                           start + " loads it"});
  return found;
}

namespace {

bool holds_a_scene(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  // Only an unindented `objects:` counts, and a file that cannot be opened yields no lines and so
  // false.
  for (int lines = 0; lines < 10'000 && std::getline(in, line); ++lines)
    if (line.starts_with("objects:")) return true;
  return false;
}

}  // namespace

std::vector<Problem> unlisted_scene_files(const SceneList& list) {
  std::vector<Problem> found;
  // The list file is itself YAML in most layouts, so it starts out as listed; normalizing makes
  // `a/./b.yaml` and `a/b.yaml` compare equal.
  std::set<std::filesystem::path> listed{list.list_file.lexically_normal()};
  for (const SceneListEntry& e : list.scenes) listed.insert(list.path_of(e).lexically_normal());
  std::error_code ec;
  // A scenes folder holds a few dozen files; past this many, or this deep, it is not looked at
  // further (a folder linked to a home folder, say).
  constexpr int kMostFiles = 4096, kDeepest = 4;
  std::vector<std::filesystem::path> files;
  std::filesystem::recursive_directory_iterator it(list.folder, ec), end;
  for (int seen = 0; !ec && it != end && seen < kMostFiles; it.increment(ec), ++seen) {
    // Entries directly in the folder have depth 0, so files four folders down are still examined
    // but folders at that depth are not entered.
    if (it.depth() >= kDeepest) it.disable_recursion_pending();
    const std::filesystem::path& p = it->path();
    const std::string ext = p.extension().string();
    if ((ext == ".yaml" || ext == ".yml") && it->is_regular_file(ec) &&
        !listed.count(p.lexically_normal()) && holds_a_scene(p))
      files.push_back(p);
  }
  // Directory iteration has no specified order; sorting keeps the warnings in the same order
  // between runs.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& p : files)
    found.push_back({Severity::Warning, p.string(), 0, 0, "",
                     "a scene file that the scene list does not name, so no scene can load it "
                     "(add it to " +
                         list.list_file.filename().string() +
                         " as NAME: " + p.lexically_relative(list.folder).generic_string() + ")"});
  return found;
}

}  // namespace toydeck::scene_file
