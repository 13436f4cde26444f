// SPDX-License-Identifier: MIT
#pragma once
// "Did you mean" for names a scene file gets wrong: the known name nearest to what was written,
// by edit distance (a swap of two neighbours counts one), when it is near enough to be a typo.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toydeck::scene_file {

// Edits (insert, delete, substitute, swap neighbours) from `a` to `b`; letter case is free.
std::size_t edit_distance(std::string_view a, std::string_view b);

// The nearest of `known` to `word` when it is at most a third of the word's length away (and
// at least one edit), the first of equally near ones; nothing when none is near.
std::optional<std::string> nearest(std::string_view word, const std::vector<std::string>& known);

// `did you mean "X"?` for the nearest name, or "" when there is none.
std::string did_you_mean(std::string_view word, const std::vector<std::string>& known);

// What to add after a misspelt name: ` (did you mean "X"?)` when a known name is near, else
// ` (LISTED)`, or nothing when `listed` is empty.
std::string hint_for(std::string_view word, const std::vector<std::string>& known,
                     const std::string& listed);

// What to add after a value that is none of a closed set: ` (did you mean "X"? expected one of:
// A, B, C)`, the question left out when no value is near.
std::string expected_one_of(std::string_view word, const std::vector<std::string>& known);

}  // namespace toydeck::scene_file
