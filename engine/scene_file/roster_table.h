// SPDX-License-Identifier: MIT
#pragma once
// A roster handed to the scene loader as data: one row per card, every field as text. Scene files
// repeat templates over these rows; the loader knows nothing of where the rows come from.
#include <string>
#include <vector>

namespace toydeck::scene_file {

struct RosterTable {
  std::string name;                            // what `repeat:` names, e.g. "main"
  std::vector<std::string> columns;            // at least "code"; "block" and "position" as used
  std::vector<std::vector<std::string>> rows;  // one value per column, in column order
};

}  // namespace toydeck::scene_file
