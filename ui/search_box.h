// SPDX-License-Identifier: MIT
#pragma once
// The search field a scene may have over its cards (`ui.search`): what has been typed, the cards
// found, best first, and the one Enter chooses. Choosing a card presses the button that puts it
// in (`{code}{ui.search.button}`), as a tap on it would.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_file/roster_table.h"
#include "ui/card_search.h"
#include "ui/front_view.h"
#include "ui/layout.h"

namespace toydeck {
class Runtime;
class Scene;
}  // namespace toydeck

namespace toydeck::platform {

// The roster a field searches, by the name scene files give it; null when there is none.
using RosterLookup = std::function<const scene_file::RosterTable*(std::string_view name)>;

class SearchBox {
 public:
  static constexpr std::size_t kRowsShown = 8;
  // What the field holds, in bytes: typing past it is dropped, as a full field drops it. Every
  // key searches the roster for the whole text, so a text without end would make typing
  // quadratic; the longest card name is a few dozen bytes.
  static constexpr std::size_t kMostText = 100;
  static constexpr float kRowPitch = 104;  // a result's row and the gap under it, layout units

  // Follows the frame on screen: a new scene, or a field no longer shown, drops what was typed.
  // `layout_changes` as KeyScreen's: the same nonzero count as the last call's means the same
  // layout.
  void follow(Runtime& runtime, const Layout& layout, const RosterLookup& rosters,
              std::uint64_t layout_changes = 0);

  bool available() const { return field_ != nullptr; }
  bool focused() const { return focused_; }
  bool has_text() const { return !text_.empty(); }
  void focus();
  void unfocus();
  void clear();
  void type(std::string_view utf8);
  void compose(std::string_view utf8) { composing_ = utf8; }
  void erase_last();    // Backspace: the last character, not the last byte
  void select(int by);  // Up and Down (one row), Page Up and Page Down (kRowsShown) in the results
  void scroll(int rows);  // the wheel or a drag over the results: the selection stays in view
  // Presses the button of the result in that row of the list shown, in the next frame, and says
  // so ("T02.03 in"); false when there is no such result.
  bool choose(Runtime& runtime, std::size_t row);
  // Enter: the selected result, or, when only the other device has the card, opens its scene.
  bool choose_selected(Runtime& runtime);

  // What is on screen: the field and the results.
  const SearchView& view() const { return view_; }
  bool on_field(Vec2 point) const;
  // The results' row under the point; kRowsShown when none.
  std::size_t row_at(Vec2 point) const;

 private:
  void find();
  void lay_out_view();

  const Scene* scene_ = nullptr;
  std::uint64_t layout_seen_ = 0;  // the layout_changes the field was looked for in
  std::size_t field_entry_ = 0;    // where in that layout, when there is one
  const SceneObject* field_ = nullptr;
  LayoutRect field_rect_;
  std::string roster_, button_suffix_;
  std::vector<SearchEntry> entries_;
  std::vector<Color> colors_;  // each entry's face colour, found once per scene
  bool focused_ = false;
  std::string text_, composing_;
  std::vector<std::size_t> found_;
  std::size_t first_ = 0;     // the match in the list's top row: the list scrolls over them all
  std::size_t selected_ = 0;  // the match Enter chooses, always in the rows shown
  std::string message_;       // what the last choice did
  // The other device's cards, and the one the text finds there when nothing here matches.
  std::vector<SearchEntry> elsewhere_entries_;
  std::string elsewhere_device_, elsewhere_scene_, elsewhere_found_;
  SearchView view_;
};

}  // namespace toydeck::platform
