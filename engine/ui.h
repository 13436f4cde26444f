// SPDX-License-Identifier: MIT
#pragma once
// What a scene object shows and how it reacts to a pointer: data only, drawn by the renderer and
// pressed by the front ends.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.h"

namespace toydeck {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color&) const = default;
};

struct Vec2 {
  float x = 0, y = 0;
  bool operator==(const Vec2&) const = default;
};

// A rectangle in the parent's rectangle, in the 1080x1920 portrait layout: anchors are fractions
// of the parent, offsets are layout units added to the anchored corners.
struct RectLayout {
  Vec2 anchor_min{0, 0}, anchor_max{1, 1};
  Vec2 offset_min{0, 0}, offset_max{0, 0};
  bool operator==(const RectLayout&) const = default;
};

// Places an object's active children in a grid of `columns` x `rows` cells over its rect, in the
// order they were switched on, in place of their own positions: each child lays out its rect in
// its cell as it would in a parent of the cell's size. When more children are on than there are
// cells, the cells shrink (and the children with them) until every child has a cell of its own,
// so no child is ever drawn over another. Not arranged while `columns` is 0.
//
// `paged`: the children share the whole rect and only one is drawn, the `page`-th of those on
// (counting from 0, in the order they were switched on; a Pager steps it).
struct GridArrangement {
  int columns = 0, rows = 0;
  bool paged = false;
  int page = 0;
  bool operator==(const GridArrangement&) const = default;
};

// The keys a button may carry (`ui.key`): pressing one presses the button while it is on screen.
// `escape` marks the close of an overlay: Escape presses it before it is the Back key.
inline constexpr std::string_view kButtonKeys[] = {"left", "right", "up", "down",  "enter",
                                                   "f",    "r",     "c",  "escape"};

struct UiData {
  bool has_rect = false;
  RectLayout rect;
  bool has_fill = false;  // a filled rectangle (rounded when corner_radius > 0)
  Color color;
  float corner_radius = 0;
  std::string text;
  float font_size = 40;
  Color text_color{20, 20, 20, 255};
  std::string image;             // picture file, relative to the scenes folder
  std::vector<Action> on_click;  // a button when not empty; run in order
  bool is_button = false;
  bool bold = false;  // text in the bold face
  std::string key;    // one of kButtonKeys, or empty: the key that presses this button
  // A search field over a roster's cards: the roster (as `repeat:` names it), and the suffix that
  // names, after a card's code, the button that puts the card in ("_Pick": T01.07_Pick).
  // Choosing a result presses that button.
  std::string search_roster;
  std::string search_button;
  // The other device's roster, what to call that device ("the Veylan gun") and its scene: a
  // search that finds nothing here but a card there says so and offers to open that scene.
  std::string search_elsewhere_roster, search_elsewhere_device, search_elsewhere_scene;
  // How a slider on this object (a Slider component) draws its track and its knob.
  Color track_color{200, 202, 210, 255};
  Color knob_color{255, 255, 255, 255};
  GridArrangement arrange;
  bool operator==(const UiData&) const = default;
};

}  // namespace toydeck
