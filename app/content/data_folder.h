// SPDX-License-Identifier: MIT
#pragma once
// Where the program finds its own data: the scene list and scene files, the demo scripts, the
// house adverts and the generated clips. An installed program looks beside itself first
// (../share/toydeck from the folder of its executable, wherever the package or `cmake --install`
// put it), then in the system's data folders ($XDG_DATA_DIRS). A program run from its build tree
// uses that build's data instead: the scenes of the source tree it was built from and the clips
// the build made, so a content author's edits show without installing anything. Nothing here is
// ever written to; the person's own files live in the folders of app/user_dirs.h.
#include <filesystem>
#include <optional>
#include <vector>

namespace toydeck::app {

struct DataFolder {
  std::filesystem::path scenes;  // holds scenes.yaml
  std::filesystem::path clips;   // holds belt/, gun/, ui/
  // Known for a build tree's data (whether that build made clips); for an installed folder,
  // whether clips/ is there tells.
  std::optional<bool> clips_made;
};

// What the search looks at, so tests can set it up in a temporary folder.
struct DataSearch {
  std::filesystem::path executable;  // the running program, as the kernel names it
  std::filesystem::path build_dir;   // the build tree the program was made in
  DataFolder build_data;             // that build's data
  std::vector<std::filesystem::path> system_data_dirs;
};

// The first folder of the search that holds a scene list; `searched` gets every place looked at,
// in order, for the message when none does.
std::optional<DataFolder> find_data_folder(const DataSearch& search,
                                           std::vector<std::filesystem::path>& searched);

// A build tree names its data in a file at its top, kBuildTreeFile, written when it is
// configured: lines `scenes=DIR`, `clips=DIR` and `clips_made=0|1`. No path of the build is
// compiled into the program, so two builds of the same source at different places give the same
// bytes, and an installed program cannot mistake any folder for its build. The file is looked for
// in the folders above the executable, up to kBuildTreeDepth of them (build/app/toydeck,
// build/tests/app/app_tests).
inline constexpr const char* kBuildTreeFile = "toydeck-build-tree.txt";
inline constexpr int kBuildTreeDepth = 3;

struct BuildTree {
  std::filesystem::path dir;  // the folder holding kBuildTreeFile
  DataFolder data;
};

// The build tree `executable` lies in, or nothing when there is none, or its file lacks a line.
std::optional<BuildTree> build_tree_of(const std::filesystem::path& executable);

// The search for this process: /proc/self/exe, the build tree it runs from, $XDG_DATA_DIRS.
DataSearch this_program_search();

}  // namespace toydeck::app
