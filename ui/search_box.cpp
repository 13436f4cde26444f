// SPDX-License-Identifier: MIT
#include "ui/search_box.h"

#include <algorithm>
#include <optional>

#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace toydeck::platform {

namespace {

// Keeps a search field's text, matches and scroll position in step with the scene on screen, and
// turns them into a view to draw. Frame updates find the field and load its roster; edits to the
// text rerun the search, and each path that changes the view's data ends by laying the view out
// again. Matches are indices into the entries, so the entries, their colours and the matches must
// be replaced together. Choosing a result queues work on the runtime, and that work checks that
// the scene is still the same before it acts.
constexpr float kRowHeight = 96, kRowGap = 8, kPanelMargin = 20, kPanelPadding = 12;
// The pitch that the header publishes must equal the row and gap laid out here: 96 + 8 = 104.
static_assert(kRowHeight + kRowGap == SearchBox::kRowPitch);
constexpr Color kNoFace{46, 58, 92, 255};

// The first fill at or below `o`, depth first: the colour a card's face is drawn in.
std::optional<Color> face_of(const SceneObject& o) {
  // An object's own fill wins over its children's, so the search goes deeper only where there is
  // none.
  if (o.ui.has_fill) return o.ui.color;
  for (const SceneObject* child : o.children())
    if (auto c = face_of(*child)) return c;
  return std::nullopt;
}

}  // namespace

void SearchBox::follow(Runtime& runtime, const Layout& layout, const RosterLookup& rosters,
                       std::uint64_t layout_changes) {
  Scene* scene = runtime.scene();
  const LaidOutObject* field = nullptr;
  // A count of 0 never matches, so a caller that passes none gets a full scan each time. With an
  // unchanged count the remembered index is enough, and a null field_ means the last scan found
  // nothing.
  if (layout_changes != 0 && layout_changes == layout_seen_ && scene == scene_) {
    if (field_ && field_entry_ < layout.size()) field = &layout[field_entry_];
  } else {
    for (const LaidOutObject& o : layout)
      if (!o.object->ui.search_roster.empty()) field = &o;
    layout_seen_ = layout_changes;
    field_entry_ = field ? std::size_t(field - layout.data()) : 0;
  }
  // Nulling field_ here makes the set-up below run for the new scene's field, even if its object
  // has the old one's address.
  if (scene != scene_) {
    scene_ = scene;
    field_ = nullptr;
    entries_.clear();
    colors_.clear();
    focused_ = false;
    text_.clear();
    composing_.clear();
  }
  if (!field) {
    field_ = nullptr;
    focused_ = false;
    lay_out_view();
    return;
  }
  // Rosters and colours are loaded once per field object, not each frame, since this looks up a
  // button for every entry.
  if (field->object != field_) {
    field_ = field->object;
    roster_ = field_->ui.search_roster;
    button_suffix_ = field_->ui.search_button;
    const scene_file::RosterTable* table = rosters ? rosters(roster_) : nullptr;
    entries_ = table ? search_entries(*table) : std::vector<SearchEntry>{};
    const scene_file::RosterTable* other = rosters && !field_->ui.search_elsewhere_roster.empty()
                                               ? rosters(field_->ui.search_elsewhere_roster)
                                               : nullptr;
    elsewhere_entries_ = other ? search_entries(*other) : std::vector<SearchEntry>{};
    elsewhere_device_ = field_->ui.search_elsewhere_device;
    elsewhere_scene_ = field_->ui.search_elsewhere_scene;
    colors_.clear();
    for (const SearchEntry& e : entries_) {
      const SceneObject* button = scene->find_named(e.code + button_suffix_);
      // One colour is pushed per entry, button or not, so colors_ and entries_ share indices.
      colors_.push_back(button ? face_of(*button).value_or(kNoFace) : kNoFace);
    }
    // The old matches index the replaced entries, so they are found again before the view reads
    // them.
    find();
  }
  // Taken on each call, as the field can move while its object stays the same.
  field_rect_ = field->rect;
  lay_out_view();
}

void SearchBox::focus() {
  if (!field_) return;
  focused_ = true;
  lay_out_view();
}

// The text stays, so the results remain on screen until it is cleared; only the unfinished
// composition goes.
void SearchBox::unfocus() {
  focused_ = false;
  composing_.clear();
  lay_out_view();
}

void SearchBox::clear() {
  text_.clear();
  composing_.clear();
  find();
  lay_out_view();
}

void SearchBox::type(std::string_view utf8) {
  if (!focused_) return;
  // `/` is the key that starts a search, never part of one. A full field takes no more, and
  // never half a character.
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so length grows to cover all of it.
    while (at + length < utf8.size() &&
           (static_cast<unsigned char>(utf8[at + length]) & 0xC0) == 0x80)
      ++length;
    // With 99 bytes held, a two-byte character would make 101, so it and everything after it are
    // dropped.
    if (text_.size() + length > kMostText) break;
    if (utf8[at] != '/') text_.append(utf8.substr(at, length));
    at += length;
  }
  composing_.clear();
  find();
  lay_out_view();
}

void SearchBox::erase_last() {
  if (!focused_ || text_.empty()) return;
  // For a two-byte last character, end steps back from its second byte to its first, and both are
  // erased.
  std::size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;  // UTF-8 tail
  text_.erase(end);
  find();
  lay_out_view();
}

void SearchBox::select(int by) {
  if (found_.empty()) return;
  selected_ = std::size_t(std::clamp(int(selected_) + by, 0, int(found_.size()) - 1));
  if (selected_ < first_) first_ = selected_;
  // Scrolls just far enough: with rows 0 to 7 shown, moving to match 8 makes first_ 8 + 1 - 8 = 1.
  if (selected_ >= first_ + kRowsShown) first_ = selected_ + 1 - kRowsShown;
  lay_out_view();
}

void SearchBox::scroll(int rows) {
  // The last page stays full: 20 matches let first_ reach 12, and 8 or fewer do not scroll.
  const int last_first = std::max(0, int(found_.size()) - int(kRowsShown));
  first_ = std::size_t(std::clamp(int(first_) + rows, 0, last_first));
  selected_ = std::clamp(selected_, first_, first_ + kRowsShown - 1);
  if (!found_.empty()) selected_ = std::min(selected_, found_.size() - 1);
  lay_out_view();
}

bool SearchBox::choose(Runtime& runtime, std::size_t row) {
  if (row >= kRowsShown || first_ + row >= found_.size() || !scene_) return false;
  const std::string& code = entries_[found_[first_ + row]].code;
  SceneObject* button = runtime.scene()->find_named(code + button_suffix_);
  if (!button) return false;
  selected_ = first_ + row;
  message_ = code + " in";
  lay_out_view();
  Runtime* rt = &runtime;
  const Scene* scene = scene_;
  // What a tap on the card's button does, whichever page of the binder shows now.
  rt->post([rt, scene, button] {
    // The button belongs to the scene it was found in, so after a scene change the pointer must
    // not be used.
    if (rt->scene() != scene) return;
    // A copy, so the loop does not depend on the button's own list while the actions run.
    const auto actions = button->ui.on_click;
    for (const Action& a : actions) rt->run(a);
  });
  return true;
}

bool SearchBox::on_field(Vec2 point) const {
  return field_ && field_rect_.contains(point);
}

// A point in the gap between two rows hits neither; the kRowsShown returned then is a row that
// choose refuses.
std::size_t SearchBox::row_at(Vec2 point) const {
  if (!view_.shown) return kRowsShown;
  for (std::size_t i = 0; i < view_.rows.size(); ++i)
    if (view_.rows[i].rect.contains(point)) return i;
  return kRowsShown;
}

void SearchBox::find() {
  found_ = search_cards(entries_, text_);
  first_ = selected_ = 0;
  message_.clear();
  elsewhere_found_.clear();
  // The other roster is searched only when this one has no match, and just its first result is
  // used.
  if (found_.empty() && !elsewhere_entries_.empty())
    if (auto there = search_cards(elsewhere_entries_, text_, 1); !there.empty())
      elsewhere_found_ = elsewhere_entries_[there.front()].code;
}

bool SearchBox::choose_selected(Runtime& runtime) {
  // choose counts rows from the top of the list shown, while selected_ counts from the first
  // match.
  if (!found_.empty()) return choose(runtime, selected_ - first_);
  if (elsewhere_found_.empty() || !scene_) return false;
  Runtime* rt = &runtime;
  const Scene* scene = scene_;
  const std::string to = elsewhere_scene_;
  rt->post([rt, scene, to] {
    if (rt->scene() == scene) rt->load_scene(to);
  });
  return true;
}

// The results hang below the field, or above it when the layout has no room below.
void SearchBox::lay_out_view() {
  view_.shown = field_ && (focused_ || !text_.empty());
  view_.focused = focused_;
  view_.field = field_rect_;
  view_.text = text_;
  view_.composing = composing_;
  view_.rows.clear();
  view_.selected = selected_ - first_;
  view_.message = message_;
  view_.elsewhere = elsewhere_found_.empty() ? ""
                                             : elsewhere_found_ + " is a card of " +
                                                   elsewhere_device_ + ": Enter opens it";
  const std::size_t shown = view_.shown ? std::min(found_.size() - first_, kRowsShown) : 0;
  view_.before = view_.shown ? first_ : 0;
  view_.more = view_.shown ? found_.size() - first_ - shown : 0;
  // One more line is reserved when matches lie above or below the rows shown.
  const float lines = float(shown + (view_.more + view_.before > 0 ? 1 : 0));
  // The last row has no gap under it: three lines take 24 + 3 * 104 - 8 = 328 units.
  const float height =
      lines == 0 ? 0 : 2 * kPanelPadding + lines * (kRowHeight + kRowGap) - kRowGap;
  const bool below = field_rect_.bottom() + kRowGap + height <= kLayoutRect.height;
  const float top = below ? field_rect_.bottom() + kRowGap : field_rect_.y - kRowGap - height;
  view_.panel = {kPanelMargin, top, kLayoutRect.width - 2 * kPanelMargin, height};
  for (std::size_t i = 0; i < shown; ++i) {
    const std::size_t match = found_[first_ + i];
    const SearchEntry& e = entries_[match];
    const float y = top + kPanelPadding + float(i) * (kRowHeight + kRowGap);
    view_.rows.push_back(
        {e.code,
         e.name,
         e.kind,
         colors_[match],
         {kPanelMargin + kPanelPadding, y, view_.panel.width - 2 * kPanelPadding, kRowHeight}});
  }
}

}  // namespace toydeck::platform
