// SPDX-License-Identifier: MIT
#pragma once
// Finding cards by what a person types: a code (`T27`, `t27.03`, `V6`), part of a name (`phoe`)
// or a kind (`final attack`). Pure: no SDL, no scene.
//
// Matches come best first, in these ranks, and in roster order within a rank:
//   1. the exact code, numbers compared as numbers (`v6` is V06, `t27.3` is T27.03)
//   2. codes that start with it: the same numbers and more parts (`T27` finds T27.01 ...)
//   3. codes whose last number starts with the typed digits (`V6` also finds V60 ... V69)
//   4. names in which every typed word starts a word (`phoe` finds Blaze Phoenix)
//   5. the kind, spelt with spaces or hyphens (`final attack`, `final-attack`)
//   6. kinds in which every typed word starts a word (`final` finds both final kinds)
// Letters compare without case; a query of spaces finds nothing.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_file/roster_table.h"

namespace toydeck::platform {

struct SearchEntry {
  std::string code;  // "T27.03", "V06"
  std::string name;  // "Blaze Phoenix"
  std::string kind;  // "final-attack"
};

// The entries of a roster as the scene loader has it: its `code`, `name` and `kind` columns
// (the code stands for a missing name). None without a code column.
std::vector<SearchEntry> search_entries(const scene_file::RosterTable& roster);

// The indexes into `entries` of the matches for `query`, best first; at most `most` of them.
std::vector<std::size_t> search_cards(std::span<const SearchEntry> entries, std::string_view query,
                                      std::size_t most = 1000);

}  // namespace toydeck::platform
