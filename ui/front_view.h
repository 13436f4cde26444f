// SPDX-License-Identifier: MIT
#pragma once
// What a person's keyboard and pointer add to a drawn frame: the button under the mouse, the
// focus ring, the search field with its results and the list of keys. The renderer draws it over
// the scene, under the adverts.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/ui.h"
#include "ui/layout.h"

namespace toydeck {
class SceneObject;
}

namespace toydeck::platform {

struct SearchResultRow {
  std::string code, name, kind;  // kind as the roster writes it: "final-attack"
  Color color;                   // the card's face, as the scene draws it
  LayoutRect rect;
};

struct SearchView {
  bool shown = false;  // the field has the focus, or text
  bool focused = false;
  LayoutRect field;       // where the scene's search field is
  std::string text;       // typed so far, UTF-8
  std::string composing;  // what an input method is composing, not yet typed
  std::vector<SearchResultRow> rows;
  std::size_t selected = 0;  // the row Enter chooses
  std::size_t before = 0;    // matches above the rows shown (the list is scrolled)
  std::size_t more = 0;      // matches below the rows shown
  std::string message;       // what choosing a card did: "T02.03 in"
  std::string elsewhere;     // no card here, but one of the other device's: what to say
  LayoutRect panel;          // the results' panel
};

struct FrontView {
  const SceneObject* pressed = nullptr;  // the button held down, drawn darker
  const SceneObject* hovered = nullptr;  // the button under the mouse, drawn lighter
  const SceneObject* focused = nullptr;  // the button the focus ring is on
  const SearchView* search = nullptr;
  bool key_help = false;  // the list of keys over everything
};

}  // namespace toydeck::platform
