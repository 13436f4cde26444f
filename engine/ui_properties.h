// SPDX-License-Identifier: MIT
#pragma once
// The keys of an object's `ui:` in a scene file, with what each takes and its default: the one
// table the reference, the schema and the loader's list of known keys are made from.
#include <array>
#include <string_view>

namespace toydeck {

// Describes each `ui:` key as plain text that is fixed at compile time: its name, the kind of
// value it takes, its default and a sentence of help. The defaults here are only descriptions; the
// values an object really starts with are the initialisers of UiData, so a change to one needs the
// same change in the other. to_string gives the wording for a kind.
struct UiProperty {
  // A new kind also needs its own case in to_string, or it reads as "?".
  enum class Kind { Rect, Color, Number, Text, Flag, Picture, Actions, Grid, Key, Search };
  std::string_view name;
  Kind kind;
  std::string_view default_value;  // as a scene file writes it; empty when there is none
  std::string_view about;
};

// The size is written out: an entry beyond 14 fails to compile, but one removed without lowering
// the count leaves a blank entry with an empty name at the end. Colours are in hex here and
// decimal in UiData: "#141414" is 20, 20, 20 and "#c8cad2" is 200, 202, 210.
inline constexpr std::array<UiProperty, 14> ui_properties{{
    {"rect", UiProperty::Kind::Rect, "the parent's rect",
     "anchor_min, anchor_max: fractions [x, y] of the parent's rect (default [0, 0], [1, 1]); "
     "offset_min, offset_max: layout units added to the anchored corners (default [0, 0])"},
    {"fill", UiProperty::Kind::Color, "none", "a filled rectangle of this colour"},
    {"radius", UiProperty::Kind::Number, "0", "rounded corners of the fill, layout units"},
    {"text", UiProperty::Kind::Text, "none", "a label, wrapped to the rect's width"},
    {"font_size", UiProperty::Kind::Number, "40", "the label's height, layout units"},
    {"bold", UiProperty::Kind::Flag, "false", "the label in the bold face"},
    {"text_color", UiProperty::Kind::Color, "\"#141414\"", "the label's colour"},
    {"image", UiProperty::Kind::Picture, "none",
     "a PNG or SVG picture, relative to the scenes folder, fitted into the rect"},
    {"button", UiProperty::Kind::Actions, "not a button",
     "makes the object a button: one action or a list, run in order on a click"},
    {"track_color", UiProperty::Kind::Color, "\"#c8cad2\"", "a Slider's track"},
    {"knob_color", UiProperty::Kind::Color, "\"#ffffff\"", "a Slider's knob"},
    {"arrange", UiProperty::Kind::Grid, "none",
     "{columns, rows}: places the active children in that grid, in the order they were switched "
     "on, smaller when more are on than it holds; {paged: true}: draws one of them, the one a "
     "Pager chose"},
    {"key", UiProperty::Kind::Key, "none",
     "a key that presses this button while it is on screen and reachable: left, right, up, down, "
     "enter, f, r, c, or escape (an overlay's close: Escape presses the top-most one before it is "
     "Back)"},
    {"search", UiProperty::Kind::Search, "none",
     "{roster, button, elsewhere}: a search field over the roster's cards; a result presses the "
     "button named by its code and this suffix (_Pick: T01.07_Pick); elsewhere {roster, device, "
     "scene}: the other device's cards, named when only they match, Enter opening its scene"},
}};

// The keys inside `rect`, spelled as the fields of RectLayout; the help text of the `rect` entry
// names the same four.
inline constexpr std::array<std::string_view, 4> rect_keys{"anchor_min", "anchor_max", "offset_min",
                                                           "offset_max"};

constexpr std::string_view to_string(UiProperty::Kind kind) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a kind left out here.
  switch (kind) {
    case UiProperty::Kind::Rect:
      return "rect";
    case UiProperty::Kind::Color:
      return "colour";
    case UiProperty::Kind::Number:
      return "number";
    case UiProperty::Kind::Text:
      return "text";
    case UiProperty::Kind::Flag:
      return "flag";
    case UiProperty::Kind::Picture:
      return "picture path";
    case UiProperty::Kind::Actions:
      return "actions";
    case UiProperty::Kind::Grid:
      return "grid";
    case UiProperty::Kind::Key:
      return "key name";
    case UiProperty::Kind::Search:
      return "search field";
  }
  // Reached only by a value that matches none of the cases above.
  return "?";
}

}  // namespace toydeck
