// SPDX-License-Identifier: MIT
#pragma once
// The belt's and the gun's card tables as the rows scene files repeat their templates over.
#include <filesystem>
#include <string>

#include "engine/scene_file/problem.h"
#include "engine/scene_file/roster_table.h"

namespace toydeck::app {

// "main": code, block, position, kind, title_call, voice (own|block), effect (yes|no).
scene_file::RosterTable main_roster_table();
// "gun": code, kind, button, call, voice (own|dj|none), loop.
scene_file::RosterTable gun_roster_table();

// Adds the column `name` (and `hero`, the block's hero, where the file names heroes) from a card
// names file (`cards: {CODE: name}`, `heroes: {Tnn: name}`). A missing file leaves the codes as
// the names; a file that cannot be used (not a regular file, unreadable, larger than
// kMaxCardNamesBytes, not YAML) is an error in `problems`, a card it does not name a warning.
inline constexpr std::uintmax_t kMaxCardNamesBytes = 1 << 20;
void add_card_names(scene_file::RosterTable& table, const std::filesystem::path& names_file,
                    std::vector<scene_file::Problem>& problems);

}  // namespace toydeck::app
