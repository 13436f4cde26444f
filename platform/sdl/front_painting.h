// SPDX-License-Identifier: MIT
#pragma once
// Drawing what the person's keyboard and pointer add over the scene: the search field with its
// results, and the list of keys. The hover and focus looks of buttons are drawn with the buttons
// (renderer.cpp).
#include "ui/front_view.h"

namespace toydeck::platform {

class Painter;

void paint_search(Painter& painter, const SearchView& search);
void paint_key_help(Painter& painter);

}  // namespace toydeck::platform
