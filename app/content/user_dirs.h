// SPDX-License-Identifier: MIT
#pragma once
// The folders of the person running toydeck, after the XDG base-directory rules: settings under
// $XDG_CONFIG_HOME/toydeck, their own data (clip packs, recorded sessions) under
// $XDG_DATA_HOME/toydeck, caches under $XDG_CACHE_HOME/toydeck. Nothing of the person's is ever
// written next to the program or its installed data.
#include <filesystem>
#include <vector>

namespace toydeck::app {

// Each is empty when neither its variable nor HOME is set to an absolute path: then nothing of
// the person's is kept (no settings, no plan cache, no own clips).
std::filesystem::path config_home();  // $XDG_CONFIG_HOME/toydeck, else ~/.config/toydeck
std::filesystem::path data_home();    // $XDG_DATA_HOME/toydeck, else ~/.local/share/toydeck
std::filesystem::path cache_home();   // $XDG_CACHE_HOME/toydeck, else ~/.cache/toydeck

// The system's data folders in order of preference: $XDG_DATA_DIRS, else /usr/local/share and
// /usr/share. Relative entries are ignored, as the rules say.
std::vector<std::filesystem::path> system_data_dirs();

}  // namespace toydeck::app
