// SPDX-License-Identifier: MIT
#include "app/content/data_folder.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "app/content/user_dirs.h"

namespace toydeck::app {
namespace {

namespace fs = std::filesystem;

// An installed data folder: the scene files at its top, the clips in clips/.
DataFolder installed(const fs::path& folder) {
  return {folder, folder / "clips", std::nullopt};
}

// The error code overload makes a missing or unreadable place count as having no scene list, so
// the search goes on to the next candidate.
bool holds_scene_list(const DataFolder& d) {
  std::error_code ec;
  return fs::is_regular_file(d.scenes / "scenes.yaml", ec);
}

// Whether `path` lies inside `folder`; both are compared in their canonical spelling so that a
// symbolic link or a "./" does not hide it. A folder that no longer exists contains nothing.
bool is_inside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path f = fs::canonical(folder, ec);
  if (ec || f.empty()) return false;
  // Compares whole path components, not characters: /b/build-old/toydeck is not inside /b/build,
  // because build-old differs from build. The path is inside when every component of the folder
  // has been matched.
  auto [f_end, p_end] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return f_end == f.end();
}

}  // namespace

std::optional<BuildTree> build_tree_of(const fs::path& executable) {
  fs::path dir = executable.parent_path();
  // For build/tests/app/app_tests the three steps look in build/tests/app, build/tests and build.
  // An empty executable path has an empty parent, so the loop does not run.
  for (int depth = 0; depth < kBuildTreeDepth && !dir.empty(); ++depth) {
    std::error_code ec;
    if (fs::is_regular_file(dir / kBuildTreeFile, ec)) {
      std::ifstream in(dir / kBuildTreeFile);
      BuildTree tree{dir, {}};
      for (std::string line; std::getline(in, line);) {
        // Splits at the first equals sign, so a folder name may contain others. Lines without one
        // and unknown keys are skipped; a repeated key keeps its last accepted value.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "scenes") tree.data.scenes = value;
        if (key == "clips") tree.data.clips = value;
        if (key == "clips_made" && (value == "0" || value == "1"))
          tree.data.clips_made = value == "1";
      }
      // The last test asks whether clips_made was given, not whether it is true: clips_made=0 is a
      // complete answer. An incomplete file ends the search without trying the folders above.
      if (tree.data.scenes.empty() || tree.data.clips.empty() || !tree.data.clips_made)
        return std::nullopt;
      return tree;
    }
    // The root folder is its own parent, so climbing further would only look there again.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return std::nullopt;
}

std::optional<DataFolder> find_data_folder(const DataSearch& search,
                                           std::vector<fs::path>& searched) {
  std::vector<DataFolder> candidates;
  if (!search.build_dir.empty() && is_inside(search.executable, search.build_dir)) {
    candidates.push_back(search.build_data);
  }
  if (!search.executable.empty()) {
    // Goes up from the executable's folder: /usr/bin/toydeck gives /usr/share/toydeck.
    candidates.push_back(
        installed(search.executable.parent_path().parent_path() / "share" / "toydeck"));
  }
  for (const fs::path& dir : search.system_data_dirs)
    candidates.push_back(installed(dir / "toydeck"));

  for (DataFolder& candidate : candidates) {
    searched.push_back(candidate.scenes);
    if (holds_scene_list(candidate)) return std::move(candidate);
  }
  return std::nullopt;
}

DataSearch this_program_search() {
  DataSearch s;
  std::error_code ec;
  // If the link cannot be read the path stays empty; then no build tree is found and only the
  // system folders become candidates.
  s.executable = fs::read_symlink("/proc/self/exe", ec);
  if (std::optional<BuildTree> tree = build_tree_of(s.executable)) {
    s.build_dir = tree->dir;
    s.build_data = std::move(tree->data);
  }
  s.system_data_dirs = system_data_dirs();
  return s;
}

}  // namespace toydeck::app
