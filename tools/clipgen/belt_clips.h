// SPDX-License-Identifier: MIT
#pragma once
// The belt's clips: its six title calls and effect sound, then its 248 voice lines in the order
// of the belt's voice sources: each card's own line says the card's name, each block's shared
// line says the block hero's name and a finale phrase.
#include <vector>

#include "tools/clipgen/clip.h"
#include "tools/clipgen/name_table.h"
#include "tools/clipgen/recipe_book.h"

namespace toydeck::clipgen {

struct BeltNames {
  NameTable cards;   // row code → card name
  NameTable heroes;  // block ("T01") → hero name
};

std::vector<Clip> belt_clips(const BeltNames& names, const RecipeBook& recipes);

}  // namespace toydeck::clipgen
