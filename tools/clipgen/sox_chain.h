// SPDX-License-Identifier: MIT
#pragma once
// A sox effect chain from a recipe: a list of [effect, argument, ...] entries. Recipes are data,
// so a chain may only use the effects listed here, and no argument may be read by sox as the
// start of another effect or as an option of its own.
#include <string>
#include <string_view>
#include <vector>

#include "tools/clipgen/yaml_file.h"

namespace toydeck::clipgen {

// The chain's words in order, as sox receives them after the output file.
using SoxChain = std::vector<std::string>;

// Empty when the effect `words` (name first) may go to sox, else why it may not.
std::string sox_effect_fault(const std::vector<std::string>& words);

// Reads a sequence of effect entries; fails at the first entry that may not go to sox.
SoxChain read_sox_chain(const YamlFile& file, const Node& list);

}  // namespace toydeck::clipgen
