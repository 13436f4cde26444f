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

// The search for this process: /proc/self/exe, the build it was made in, $XDG_DATA_DIRS.
DataSearch this_program_search();

}  // namespace toydeck::app
