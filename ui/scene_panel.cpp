// SPDX-License-Identifier: MIT
#include "ui/scene_panel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>

#include "engine/component.h"
#include "engine/component_type.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/sound_source.h"

namespace toydeck::platform {

namespace {

constexpr float kHeaderHeight = 48;
constexpr std::size_t kMostEntriesShown = 4;  // of a long reference list

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters because tolower is undefined for negative values, which a plain char may hold
  // for non-ASCII bytes.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string seconds(Micros t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f s", micros_to_seconds(t));
  return buf;
}

// Depth-first over the expanded part of the tree, calling `visit(object, depth)` until it
// returns false.
bool walk(const SceneObject& parent, int depth, const std::set<const SceneObject*>& expanded,
          const std::function<bool(const SceneObject&, int)>& visit) {
  // The parent itself is not visited, so a walk from the root gives no row for the root.
  for (const SceneObject* child : parent.children()) {
    if (!visit(*child, depth)) return false;
    // A false from any depth is passed up through every level, so one refusal ends the whole walk,
    // not just one branch.
    if (expanded.count(child) && !walk(*child, depth + 1, expanded, visit)) return false;
  }
  return true;
}

}  // namespace

// The address alone could match a later scene placed in the same memory, so the runtime's
// scenes_installed() value must match as well.
bool Inspector::same_scene(Scene& scene) const {
  return scene_ == &scene && scene_visit_ == scene.runtime().scenes_installed();
}

// Dropping the matches makes the next refresh_matches search again, and the list starts at its top
// because the old scroll position may lie past the end of a shorter result.
void Inspector::type(std::string_view text) {
  filter_ += text;
  matches_.reset();
  first_row_ = 0;
}

void Inspector::erase_last() {
  if (filter_.empty()) return;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to its first
  // byte: "é" (C3 A9) goes as a whole, not leaving a stray C3.
  std::size_t cut = filter_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(filter_[cut]) & 0xC0) == 0x80) --cut;
  filter_.erase(cut);
  matches_.reset();
  first_row_ = 0;
}

bool Inspector::contains(Vec2 point) const {
  return open_ && kPanel.contains(point);
}

// Runs before rows are counted, listed or selected. A change of scene drops the object pointers
// held for the old one but keeps the filter text, which is then searched for in the new scene. An
// unset `matches_` means the tree is shown; a set but empty one means the filter found nothing.
void Inspector::refresh_matches(Scene& scene) {
  if (!same_scene(scene)) {
    scene_ = &scene;
    scene_visit_ = scene.runtime().scenes_installed();
    expanded_.clear();
    selected_ = nullptr;
    first_row_ = 0;
    matches_.reset();
  }
  // A finished list is reused until the filter or the scene changes, so the whole tree is not
  // searched on each call.
  if (filter_.empty() || matches_) return;
  const std::string needle = lower(filter_);
  matches_.emplace();
  std::set<const SceneObject*> everything;  // the filter looks through the whole tree
  // A std::function rather than a plain lambda, so that it can call itself by name.
  std::function<void(const SceneObject&)> all = [&](const SceneObject& o) {
    if (lower(o.name()).find(needle) != std::string::npos) matches_->push_back(&o);
    for (const SceneObject* c : o.children()) all(*c);
  };
  for (const SceneObject* c : scene.root().children()) all(*c);
}

std::size_t Inspector::row_count(Scene& scene) {
  refresh_matches(scene);
  if (matches_) return matches_->size();
  std::size_t n = 0;
  // The comma expression counts the row and returns true, so the walk goes on to the end.
  walk(scene.root(), 0, expanded_, [&](const SceneObject&, int) { return ++n, true; });
  return n;
}

std::vector<InspectorRow> Inspector::rows(Scene& scene) {
  refresh_matches(scene);
  std::vector<InspectorRow> out;
  auto row = [&](const SceneObject& o, int depth, std::string text) {
    out.push_back({&o, depth, !o.children().empty(), expanded_.count(&o) > 0, &o == selected_,
                   std::move(text), o.active_self(), o.active_in_hierarchy()});
  };
  if (matches_) {
    // Matches come from anywhere in the tree, so they are listed flat, with the full path in place
    // of indentation.
    for (std::size_t i = first_row_; i < matches_->size() && out.size() < kTreeRows; ++i)
      row(*(*matches_)[i], 0, (*matches_)[i]->path());
    return out;
  }
  std::size_t index = 0;
  walk(scene.root(), 0, expanded_, [&](const SceneObject& o, int depth) {
    // Rows above the window are still counted but not built: with `first_row_` at 10, indexes 0 to
    // 9 are passed over. The walk stops as soon as the window is full.
    if (index++ >= first_row_) row(o, depth, o.name());
    return out.size() < kTreeRows;
  });
  return out;
}

void Inspector::select(Scene& scene, const SceneObject* object) {
  // Must come before the selection is set, since on a new scene it clears `selected_`.
  refresh_matches(scene);
  selected_ = object;
  if (!object) return;
  filter_.clear();
  matches_.reset();
  // Opens every ancestor so that the object has a row. The loop stops at the root, which has no
  // parent and no row of its own.
  for (const SceneObject* p = object->parent(); p && p->parent(); p = p->parent())
    expanded_.insert(p);
  std::size_t index = 0, at = 0;
  walk(scene.root(), 0, expanded_, [&](const SceneObject& o, int) {
    // Stores the row's index, then returns false to end the walk there.
    if (&o == object) return at = index, false;
    return ++index, true;
  });
  // The list moves only when the row is out of view, and then leaves two rows above it: row 30
  // puts the first row at 28.
  if (at < first_row_ || at >= first_row_ + kTreeRows) {
    first_row_ = at > 2 ? at - 2 : 0;
    scroll(scene, 0);  // keeps the window full at the end of the tree
  }
}

void Inspector::click(Scene& scene, Vec2 point) {
  const float top = kPanel.y + kHeaderHeight;
  // Presses on the header are ignored. This also keeps the difference below from being negative
  // when it is converted to an unsigned index.
  if (point.y < top) return;
  const auto i = std::size_t((point.y - top) / kRowHeight);
  // These are the visible rows only, so `i` needs no scroll offset. The call also refreshes
  // `matches_`, which is tested below.
  std::vector<InspectorRow> shown = rows(scene);
  if (i >= shown.size()) return;
  const SceneObject* o = shown[i].object;
  if (matches_) return select(scene, o);  // from the filtered list into the tree
  selected_ = o;
  // erase returns 0 when the object was not expanded, so one expression closes an open row or
  // opens a closed one.
  if (shown[i].has_children && !expanded_.erase(o)) expanded_.insert(o);
}

void Inspector::scroll(Scene& scene, int by) {
  const std::size_t total = row_count(scene);
  const long last = long(total > kTreeRows ? total - kTreeRows : 0);
  // Worked out in signed numbers so that going above the top clamps: first row 3 moved by -5 gives
  // -2, then 0. A `by` of 0 just brings the position back into range.
  first_row_ = std::size_t(std::clamp(long(first_row_) + by, 0L, last));
}

std::string Inspector::title(Scene& scene) const {
  std::string t = "Inspector \u00b7 " + scene.name() + " \u00b7 " +
                  std::to_string(scene.object_count()) + " objects \u00b7 filter: " + filter_;
  // The underscore follows the typed filter like a text cursor.
  return t + "_";
}

std::vector<InspectorLine> Inspector::details(Scene& scene, Micros now) const {
  std::vector<InspectorLine> out;
  auto on = [](bool b) { return b ? "on" : "off"; };
  // This method is const and cannot refresh the selection, so it checks the scene before following
  // a pointer that may belong to an earlier one.
  if (selected_ && same_scene(scene)) {
    const SceneObject& o = *selected_;
    out.push_back({o.path() + "  \u00b7  own " + on(o.active_self()) + ", in hierarchy " +
                       on(o.active_in_hierarchy()),
                   true});
    for (const auto& c : o.components()) {
      const ComponentType& type = c->type();
      out.push_back({type.name, false});
      for (const FieldInfo& f : type.fields) {
        // Only fields that can report the objects they refer to are listed.
        if (!f.targets) continue;
        std::vector<const SceneObject*> targets = f.targets(*c);
        // Counted over the whole list, so empty entries show in the summary line even when they
        // come after the few listed below.
        const auto empty = std::size_t(std::count(targets.begin(), targets.end(), nullptr));
        if (f.shape == FieldInfo::Shape::Single) {
          out.push_back({"  " + f.name + ": " + (targets[0] ? targets[0]->path() : "(empty)"),
                         false, targets[0] == nullptr});
          continue;
        }
        out.push_back({"  " + f.name + ": " + std::to_string(targets.size()) + " entries, " +
                           std::to_string(empty) + " empty",
                       false, empty > 0});
        std::size_t listed = 0;
        for (std::size_t i = 0; i < targets.size() && listed < kMostEntriesShown; ++i, ++listed) {
          // Entries without a key of their own are labelled by their position.
          std::string key = i < f.keys.size() ? f.keys[i] : std::to_string(i);
          out.push_back({"    [" + key + "] " + (targets[i] ? targets[i]->path() : "(empty)"),
                         false, targets[i] == nullptr});
        }
      }
    }
  } else {
    out.push_back({"Click an object in the scene or a row above to see inside it.", false});
  }
  // From here on the lines cover the whole scene, with or without a selection.
  std::vector<const SoundSource*> sounding;
  for (const Component* c : scene.components())
    if (auto* s = dynamic_cast<const SoundSource*>(c); s && s->playing(now)) sounding.push_back(s);
  out.push_back({"Sounds playing: " + std::to_string(sounding.size()), true});
  for (const SoundSource* s : sounding)
    out.push_back({"  " + s->object().path() + "  " + s->settings.clip +
                       (s->settings.loop ? "  (looping)" : ""),
                   false});
  const auto calls = scene.delayed_calls();
  out.push_back({"Delayed calls: " + std::to_string(calls.size()), true});
  // Gives both the due time and the time left: due at 3.5 s with `now` at 2 s reads "at 3.500 s
  // (in 1.500 s)".
  for (const auto& d : calls)
    out.push_back({"  " + d.owner->object().path() + "  " + d.owner->type().name + "." +
                       d.operation->name + "  at " + seconds(d.due) + " (in " +
                       seconds(d.due - now) + ")",
                   false});
  const auto steps = scene.sequence_steps();
  out.push_back({"Running sequences: " + std::to_string(steps.size()), true});
  for (const auto& s : steps)
    out.push_back({"  " + s.owner->object().path() + "  " + s.owner->type().name +
                       "  next step at " + seconds(s.due),
                   false});
  return out;
}

}  // namespace toydeck::platform
