// SPDX-License-Identifier: MIT
#pragma once
// The gun's clips: its seven calls, two loop sounds and the two named finale lines, then its 81
// voice lines in the order of the gun's voice sources: each card's own line says the card's
// name, each group's shared line says its first card's name and a finale phrase.
#include <vector>

#include "tools/clipgen/clip.h"
#include "tools/clipgen/name_table.h"
#include "tools/clipgen/recipe_book.h"

namespace toydeck::clipgen {

std::vector<Clip> gun_clips(const NameTable& cards, const RecipeBook& recipes);

}  // namespace toydeck::clipgen
