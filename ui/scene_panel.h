// SPDX-License-Identifier: MIT
#pragma once
// The inspector: a panel over the lower half of the window that shows what is inside the
// running scene without changing it. The object tree with each object's own and in-hierarchy
// active flags; the selected object's components with their references (bound ones by path,
// empty ones marked); the scene's pending delayed calls and running sequences with their due
// times; the sounds playing (as far as the sound output knows their clips' lengths).
//
// The tree is lazy: only the children of expanded objects are visited, and only as far as the
// rows on screen, so a scene of thousands of objects costs what the panel shows. A filter
// lists the objects whose name holds the text, found once per change of the text.
//
// This class is the inspector's state and what it shows, with no SDL in it; the window feeds it
// clicks, wheel turns and typing, and paint_inspector draws it.
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/game_time.h"
#include "ui/layout.h"

namespace toydeck {
class Scene;
class SceneObject;
}  // namespace toydeck

namespace toydeck::platform {

struct InspectorRow {
  const SceneObject* object = nullptr;
  int depth = 0;
  bool has_children = false;
  bool expanded = false;
  bool selected = false;
  std::string text;  // "Name" in the tree, the path in a filtered list; flags in `active`
  bool active_self = false, active_in_hierarchy = false;
};

struct InspectorLine {
  std::string text;
  bool heading = false;
  bool empty_reference = false;  // drawn as a warning
};

class Inspector {
 public:
  // The panel's place in the 1080x1920 layout and its rows.
  static constexpr LayoutRect kPanel{0, 900, 1080, 1020};
  static constexpr float kRowHeight = 40;
  static constexpr std::size_t kTreeRows = 11;
  static constexpr std::size_t kDetailLines = 15;

  bool open() const { return open_; }
  void toggle() { open_ = !open_; }
  void close() { open_ = false; }

  // The filter's text; a change lists matching objects afresh.
  const std::string& filter() const { return filter_; }
  void type(std::string_view text);
  void erase_last();  // Backspace: the last character (a whole UTF-8 sequence)

  // Selects `object` (from a click in the scene), opening its ancestors and scrolling to it.
  void select(Scene& scene, const SceneObject* object);
  // A click at `point` inside the panel: a tree row is selected and opened or closed.
  void click(Scene& scene, Vec2 point);
  void scroll(Scene& scene, int rows);  // positive: down
  bool contains(Vec2 point) const;

  // What the panel shows of `scene` at game time `now`.
  std::vector<InspectorRow> rows(Scene& scene);
  std::vector<InspectorLine> details(Scene& scene, Micros now) const;
  std::string title(Scene& scene) const;

 private:
  void refresh_matches(Scene& scene);
  std::size_t row_count(Scene& scene);
  bool same_scene(Scene& scene) const;

  bool open_ = false;
  std::string filter_;
  const Scene* scene_ = nullptr;  // what the state below belongs to
  std::uint64_t scene_visit_ = 0;
  std::set<const SceneObject*> expanded_;
  const SceneObject* selected_ = nullptr;
  std::size_t first_row_ = 0;
  std::optional<std::vector<const SceneObject*>> matches_;  // for the filter, in scene order
};

class Painter;
// Draws the inspector's panel over the frame.
void paint_inspector(Painter& painter, Inspector& inspector, Scene& scene);

}  // namespace toydeck::platform
