// SPDX-License-Identifier: MIT
#include "engine/scene_file/3_read_objects.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/scene_file/suggest.h"
#include "engine/ui_limits.h"

namespace toydeck::scene_file {

namespace {

// The names of one list's objects so far, to refuse a second of one name: looked through while
// few (most lists), hashed past that. The names are views of the tree's text.
class Siblings {
 public:
  // The place of the earlier sibling named `name`, or null (and `name` is added).
  const Position* add(std::string_view name, Position at) {
    // The first 16 names are scanned in the vector. The 17th call copies them into the map, and
    // from then on only the map is read and added to.
    if (!hashed_.empty() || names_.size() >= kScanned) {
      if (hashed_.empty())
        for (const auto& [n, p] : names_) hashed_.emplace(n, p);
      // emplace leaves an existing entry alone, so a third object of the same name is still told
      // the place of the first. The pointer returned is for use before the next add.
      auto [it, fresh] = hashed_.emplace(name, at);
      return fresh ? nullptr : &it->second;
    }
    for (const auto& [n, p] : names_)
      if (n == name) return &p;
    names_.emplace_back(name, at);
    return nullptr;
  }

 private:
  static constexpr std::size_t kScanned = 16;
  std::vector<std::pair<std::string_view, Position>> names_;
  std::unordered_map<std::string_view, Position> hashed_;
};

// Walks the object tree depth first and appends each object to the document before its children,
// so a parent's index is always lower than theirs. Problems go to the shared Problems, and reading
// carries on past a bad object or value.
class ObjectReader {
 public:
  ObjectReader(SceneDocument& doc, Problems& problems) : doc_(doc), problems_(problems) {}

  // `parent` is an index into doc_.objects, or no_parent for the scene's own list. A null list
  // counts as an empty one.
  void list(const Node& objects, std::size_t parent) {
    if (objects.is_null()) return;
    // The objects were reserved for every item of the lists (read_objects), so the parent is
    // never moved while its children are read, and its path is read where it is.
    static const std::string no_path;
    const std::string& parent_path =
        parent == no_parent ? no_path : doc_.objects[parent].planned.path;
    if (!objects.is_sequence()) {
      problems_.error(objects.at, parent_path,
                      "expected a list of objects, found " + std::string(describe(objects)));
      return;
    }
    Siblings siblings;
    for (const Node& item : objects.items) {
      if (problems_.full()) return;
      // An unchanged count means object() refused the item before adding anything, for example for
      // a missing or repeated name. Children refused deeper down set the flag in their own list
      // call.
      const std::size_t before = doc_.objects.size();
      object(item, parent, parent_path, siblings);
      if (doc_.objects.size() == before) doc_.objects_left_out = true;
    }
  }

 private:
  // Works in two halves. Until the record is added, any error drops the item together with its
  // children; after that, a bad value is reported and the object stays, with that field at its
  // default.
  void object(const Node& n, std::size_t parent, const std::string& parent_path,
              Siblings& siblings) {
    // The object has no path until its name is read, so problems up to then are reported under the
    // parent's path.
    ValueReader r(problems_, parent_path);
    enum { kName, kActive, kTransform, kUi, kComponents, kChildren, kObjectKeys };
    // Slot i receives the value of the i-th name in the list below, or null when the key is
    // absent. The enum and that list must keep one order.
    const Node* at[kObjectKeys];
    if (!r.mapping(n, "object", {"name", "active", "transform", "ui", "components", "children"},
                   at))
      return;
    const Node* name_node = at[kName];
    if (!name_node) return r.error(n.at, "an object needs a name");
    std::optional<std::string> name = r.text(*name_node, "name");
    if (!name) return;
    // Paths join names with '/', so a root object named "A/B" could not be told from B under A.
    if (name->empty() || name->find('/') != std::string::npos)
      return r.error(name_node->at,
                     "an object name is not empty and holds no '/': \"" + *name + "\"");
    // Siblings keeps a view of the name, so it gets the node's text, which outlives the list. The
    // local string is moved into the record below and would leave the view dangling.
    if (const Position* first = siblings.add(name_node->text, name_node->at))
      return duplicate(r, *name, parent_path, *first, name_node->at);

    // Template text copied unchanged is shared, and its places have no use: inside an object,
    // every place is the object's use's, for the problems found here and the places kept.
    const Position use{n.at.use_line, n.at.use_column, 0, 0};
    // Kept so that it can be put back before the children are read: each child sets its own use,
    // and a problem with the next sibling must not be reported at this one's.
    const Position outer_use = problems_.use();
    problems_.set_use(use);
    // Taken before the record is added, so it is this object's own index, which its children get
    // as their parent.
    const std::size_t index = doc_.objects.size();
    ObjectDecl& o = doc_.objects.emplace_back();  // read in its place, not moved there
    PlannedObject& p = o.planned;
    p.name = std::move(*name);
    if (!parent_path.empty()) {
      p.path.reserve(parent_path.size() + 1 + p.name.size());  // sized once
      p.path.append(parent_path).append(1, '/');
    }
    // "Play" under "Menu" becomes "Menu/Play"; at the scene root it is just "Play". The path must
    // be finished here, as the reader below is made from it.
    p.path.append(p.name);
    p.at = n.at;
    p.parent = parent;
    ValueReader here(problems_, p.path);
    if (const Node* active = at[kActive])
      if (auto v = here.flag(*active, "active")) p.active = *v;
    if (const Node* t = at[kTransform]) transform(*t, here, p);
    if (const Node* ui = at[kUi]) read_ui(*ui, here, o);
    if (const Node* c = at[kComponents]) components(*c, here, o);
    problems_.set_use(outer_use);
    // Fills in the use only where a place has none, so one that already names its use keeps it.
    // For an object written out by hand the use is zero and nothing changes.
    auto stamp = [&](Position& at) {
      if (at.use_line == 0) {
        at.use_line = use.line;
        at.use_column = use.column;
      }
    };
    for (Position* at : {&o.ui_at.rect, &o.ui_at.text, &o.ui_at.image, &o.ui_at.key}) stamp(*at);
    for (ActionDecl& a : o.on_click) stamp(a.at);
    for (ComponentDecl& c : o.components) stamp(c.at);

    // Read last, when this object's record is complete. The recursion appends to the same vector
    // that `o` and `p` refer into, which holds only because the room was reserved beforehand.
    if (const Node* children = at[kChildren]) list(*children, index);
  }

  // Two siblings of one name. When templates made them, the uses that did are what to mend: the
  // problem stands at the second use and names the first.
  static void duplicate(ValueReader& r, const std::string& name, const std::string& parent_path,
                        Position first, Position second) {
    std::string what = "two objects named \"" + name + "\" under " +
                       (parent_path.empty() ? "the scene root" : "\"" + parent_path + "\"");
    // The line to mend: that of the use if there is one, otherwise the line where the object is
    // written.
    auto place = [](Position p) { return p.use_line ? p.use_line : p.line; };
    if (first.use_line == 0 && second.use_line == 0)
      return r.error(second, what + " (the first at line " + std::to_string(first.line) + ")");
    // At least one of the two has a use here, so equal uses mean one use made both. The same
    // template line as well means a repeated instance, not two objects of the template that share
    // a name.
    if (first.use_line == second.use_line && first.line == second.line)
      return r.error(second, what +
                                 ": each instance of this use makes the same name; give it a "
                                 "placeholder such as {index}");
    std::string made = second.use_line
                           ? "made by the use at line " + std::to_string(second.use_line)
                           : "written at line " + std::to_string(second.line);
    std::string other = first.use_line ? "the use at line " + std::to_string(first.use_line)
                                       : "line " + std::to_string(first.line);
    Position at{place(second), second.use_line ? second.use_column : second.column, 0, 0};
    r.error(at, what + ": this one " + made + " (template line " + std::to_string(second.line) +
                    "), the first by " + other);
  }

  // Within what the renderer's pixel maths holds, far beyond any layout: the key's range.
  static bool within(ValueReader& r, const Node& at, const ValueRange& range,
                     std::initializer_list<float> values) {
    // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
    // too. The message prints only the maximum after ±, so it reads right just for ranges that are
    // symmetric about zero.
    for (float v : values)
      if (!(v >= range.min && v <= range.max)) {
        r.error(at.at, std::string(range.key) + ": out of range (within \u00b1" +
                           std::to_string(int(range.max)) + ")");
        return false;
      }
    return true;
  }

  // Position and scale stand on their own: if one cannot be read or is out of range, it keeps its
  // default and the other is still taken.
  static void transform(const Node& n, ValueReader& r, PlannedObject& o) {
    const Node* at[2];
    if (!r.mapping(n, "transform", {"position", "scale"}, at)) return;
    if (const Node* p = at[0])
      if (auto v = r.vec3(*p, "transform.position", o.position))
        if (within(r, *p, value_range("transform.position"), {v->x, v->y, v->z})) o.position = *v;
    if (const Node* s = at[1])
      if (auto v = r.vec3(*s, "transform.scale", o.scale))
        if (within(r, *s, value_range("transform.scale"), {v->x, v->y, v->z})) o.scale = *v;
  }

  // A ui mapping's keys, in the order read_ui checks them, and where each one's value is in it:
  // found in the pass that checks the keys, as most objects of a scene have one (fourteen
  // lookups in each were 4 % of a load).
  enum UiKey {
    // A key's value here is its slot in read_ui's `at` array. The order must match both
    // kUiKeyNames and the list given to mapping() there, and a new key goes before kUiKeys, which
    // sizes the arrays.
    kRect,
    kFill,
    kRadius,
    kText,
    kFontSize,
    kBold,
    kTextColor,
    kImage,
    kButton,
    kTrackColor,
    kKnobColor,
    kArrange,
    kKey,
    kSearch,
    kUiKeys
  };
  static constexpr std::string_view kUiKeyNames[kUiKeys] = {
      "rect",  "fill",   "radius",      "text",       "font_size", "bold", "text_color",
      "image", "button", "track_color", "knob_color", "arrange",   "key",  "search"};

  // Each key is checked by itself, so one bad value leaves its default and the rest of the mapping
  // is still read. The places kept in ui_at let later problems point at the value.
  static void read_ui(const Node& n, ValueReader& r, ObjectDecl& o) {
    const Node* at[kUiKeys];
    if (!r.mapping(n, "ui",
                   {"rect", "fill", "radius", "text", "font_size", "bold", "text_color", "image",
                    "button", "track_color", "knob_color", "arrange", "key", "search"},
                   at))
      return;
    UiData& ui = o.planned.ui;
    if (const Node* rect = at[kRect]) {
      read_rect(*rect, r, ui);
      o.ui_at.rect = rect->at;
    }
    if (const Node* fill = at[kFill])
      if (auto c = r.color(*fill, "ui.fill")) {
        // Set only once the colour has been read, so a bad fill leaves the object without one
        // instead of filled with the default colour.
        ui.has_fill = true;
        ui.color = *c;
      }
    if (const Node* radius = at[kRadius])
      if (auto v = r.number(*radius, "ui.radius")) {
        constexpr const ValueRange& range = value_range("ui.radius");
        if (*v < range.min)
          r.error(radius->at, "ui.radius: a corner radius is not negative");
        else if (*v > range.max)
          r.error(radius->at,
                  "ui.radius: out of range (0 to " + std::to_string(int(range.max)) + ")");
        else
          ui.corner_radius = static_cast<float>(*v);
      }
    if (const Node* text = at[kText])
      if (auto v = r.text(*text, "ui.text")) {
        // The limit is in bytes, not characters: an accented letter in UTF-8 takes two or more.
        if (v->size() > kLongestUiText)
          r.error(text->at, "ui.text: " + std::to_string(v->size()) + " bytes; a label holds " +
                                std::to_string(kLongestUiText) + " at most");
        else
          ui.text = std::move(*v);
        o.ui_at.text = text->at;
      }
    if (const Node* size = at[kFontSize])
      if (auto v = r.number(*size, "ui.font_size")) {
        constexpr const ValueRange& range = value_range("ui.font_size");
        // The minimum itself is refused here, unlike the radius above, which accepts its own.
        if (*v <= range.min)
          r.error(size->at, "ui.font_size: a font size is above 0");
        else if (*v > range.max)
          r.error(size->at,
                  "ui.font_size: out of range (up to " + std::to_string(int(range.max)) + ")");
        else
          ui.font_size = static_cast<float>(*v);
      }
    if (const Node* bold = at[kBold])
      if (auto v = r.flag(*bold, "ui.bold")) ui.bold = *v;
    // The three colours differ only in key and member, so they share one body. The key also gives
    // the name for the message, through kUiKeyNames.
    for (auto [key, member] :
         {std::pair{kTextColor, &UiData::text_color}, std::pair{kTrackColor, &UiData::track_color},
          std::pair{kKnobColor, &UiData::knob_color}})
      if (const Node* color = at[key])
        if (auto c = r.color(*color, "ui." + std::string(kUiKeyNames[key]))) ui.*member = *c;
    if (const Node* image = at[kImage])
      if (auto v = r.text(*image, "ui.image")) {
        ui.image = std::move(*v);
        o.ui_at.image = image->at;
      }
    if (const Node* arrange = at[kArrange]) read_arrange(*arrange, r, ui);
    if (const Node* button = at[kButton]) {
      // Set as soon as the key is there, so an empty list, or one whose actions are all refused,
      // still makes a button.
      ui.is_button = true;
      if (button->is_sequence()) {  // the common form, read without a list of its items
        // Room for one action per item. An item that is a mapping of several actions adds more,
        // and the vector then grows as usual.
        o.on_click.reserve(button->items.size());
        for (const Node& a : button->items) read_actions(a, r, o.on_click);
      } else if (auto actions = r.one_or_many(*button, "ui.button")) {
        for (const Node* a : *actions) read_actions(*a, r, o.on_click);
      }
    }
    if (const Node* key = at[kKey])
      if (auto v = r.text(*key, "ui.key")) {
        if (std::find(std::begin(kButtonKeys), std::end(kButtonKeys), *v) !=
            std::end(kButtonKeys)) {
          ui.key = std::move(*v);
          o.ui_at.key = key->at;
        } else {
          // Built only on the error path, to list the accepted names and suggest a near one.
          const std::vector<std::string> names(std::begin(kButtonKeys), std::end(kButtonKeys));
          r.error(key->at, "ui.key: no key \"" + *v + "\"" + expected_one_of(*v, names));
        }
      }
    if (const Node* search = at[kSearch]) read_search(*search, r, ui);
  }

  // Roster and button suffix go together: if either is missing or unreadable, neither is stored.
  static void read_search(const Node& n, ValueReader& r, UiData& ui) {
    if (!r.mapping(n, "ui.search", {"roster", "button", "elsewhere"})) return;
    const Node* roster = n.find("roster");
    const Node* button = n.find("button");
    if (!roster || !button) {
      r.error(
          n.at,
          "ui.search: needs a roster and the button suffix, e.g. {roster: main, button: _Pick}");
      return;
    }
    auto name = r.text(*roster, "ui.search.roster");
    auto suffix = r.text(*button, "ui.search.button");
    if (!name || !suffix) return;
    ui.search_roster = *name;
    ui.search_button = *suffix;
    // Optional, and read after the two fields above are stored, so a mistake in here leaves the
    // search itself in place. Its own three values are stored together or not at all.
    if (const Node* elsewhere = n.find("elsewhere")) {
      if (!r.mapping(*elsewhere, "ui.search.elsewhere", {"roster", "device", "scene"})) return;
      const Node* other = elsewhere->find("roster");
      const Node* device = elsewhere->find("device");
      const Node* scene = elsewhere->find("scene");
      if (!other || !device || !scene) {
        r.error(elsewhere->at,
                "ui.search.elsewhere: needs the roster, the device and its scene, e.g. {roster: "
                "gun, device: the Veylan gun, scene: Gun}");
        return;
      }
      // All three are read before any is tested, so one load reports every bad value among them.
      auto o = r.text(*other, "ui.search.elsewhere.roster");
      auto d = r.text(*device, "ui.search.elsewhere.device");
      auto s = r.text(*scene, "ui.search.elsewhere.scene");
      if (!o || !d || !s) return;
      ui.search_elsewhere_roster = *o;
      ui.search_elsewhere_device = *d;
      ui.search_elsewhere_scene = *s;
    }
  }

  static void read_rect(const Node& n, ValueReader& r, UiData& ui) {
    const Node* at[4];
    if (!r.mapping(n, "ui.rect", {"anchor_min", "anchor_max", "offset_min", "offset_max"}, at))
      return;
    // Set before the corners are read, so a rect with only some of its keys, or with a refused
    // one, still counts, and those parts keep their defaults.
    ui.has_rect = true;
    RectLayout& rect = ui.rect;
    if (const Node* v = at[0])
      if (auto p = r.vec2(*v, "ui.rect.anchor_min", rect.anchor_min)) rect.anchor_min = *p;
    if (const Node* v = at[1])
      if (auto p = r.vec2(*v, "ui.rect.anchor_max", rect.anchor_max)) rect.anchor_max = *p;
    // Offsets are checked against a range, while the anchors above are taken as read.
    if (const Node* v = at[2])
      if (auto p = r.vec2(*v, "ui.rect.offset_min", rect.offset_min))
        if (within(r, *v, value_range("ui.rect.offset_min"), {p->x, p->y})) rect.offset_min = *p;
    if (const Node* v = at[3])
      if (auto p = r.vec2(*v, "ui.rect.offset_max", rect.offset_max))
        if (within(r, *v, value_range("ui.rect.offset_max"), {p->x, p->y})) rect.offset_max = *p;
  }

  // arrange: {columns: 4, rows: 2} or {paged: true}
  static void read_arrange(const Node& n, ValueReader& r, UiData& ui) {
    if (!r.mapping(n, "ui.arrange", {"columns", "rows", "paged"})) return;
    // Built aside and copied to ui.arrange only on success, so a failed read leaves the earlier
    // value untouched.
    GridArrangement grid{1, 1};
    if (const Node* paged = n.find("paged")) {
      if (auto v = r.flag(*paged, "ui.arrange.paged")) grid.paged = *v;
      // A paged grid returns with columns and rows still 1, and neither is looked at even when
      // given. With paged: false the loop below requires both.
      if (grid.paged) {
        ui.arrange = grid;
        return;
      }
    }
    for (auto [key, member, range] :
         {std::tuple{"columns", &GridArrangement::columns, value_range("ui.arrange.columns")},
          std::tuple{"rows", &GridArrangement::rows, value_range("ui.arrange.rows")}}) {
      const Node* v = n.find(key);
      if (!v) return r.error(n.at, std::string("ui.arrange needs ") + key);
      auto count = r.number(*v, std::string(range.key));
      if (!count) return;
      // 2.5 differs from its floor 2 and is refused. So is NaN, which is unequal even to itself,
      // and the cast below is therefore exact.
      if (*count < range.min || *count > range.max || *count != std::floor(*count))
        return r.error(v->at, std::string(range.key) + ": a whole number from " +
                                  std::to_string(int(range.min)) + " to " +
                                  std::to_string(int(range.max)));
      grid.*member = static_cast<int>(*count);
    }
    ui.arrange = grid;
  }

  // A bad entry is reported and skipped, so the components after it are still read. Only the type
  // name is taken here; whether such a type exists is not checked.
  static void components(const Node& n, ValueReader& r, ObjectDecl& o) {
    if (n.is_null()) return;
    if (!n.is_sequence()) {
      r.error(n.at, "components: expected a list, found " + std::string(describe(n)));
      return;
    }
    for (const Node& c : n.items) {
      if (c.is_scalar()) {  // a bare type name: no settings, references by convention
        o.components.push_back({c.text, c.at, nullptr});
        continue;
      }
      if (!c.is_map()) {
        r.error(c.at, "a component is a type name or a mapping with type: NAME, found " +
                          std::string(describe(c)));
        continue;
      }
      const Node* type = c.find("type");
      if (!type) {
        r.error(c.at, "a component needs type: NAME");
        continue;
      }
      // The record keeps a pointer to the whole mapping, so its settings can be read from the tree
      // later. The node must outlive the document's use of it, which is why read_objects stores
      // the tree.
      if (auto name = r.text(*type, "type"))
        o.components.push_back({std::move(*name), type->at, &c});
    }
  }

  SceneDocument& doc_;
  Problems& problems_;
};

// The objects of a list and their children, as far as they are mappings with children.
std::size_t count_objects(const Node& list) {
  // An upper bound, as items that the reader will refuse are counted too. Two root objects, one of
  // them with three children, give 5.
  std::size_t count = 0;
  for (const Node& item : list.items) {
    ++count;
    if (const Node* children = item.is_map() ? item.find("children") : nullptr)
      count += count_objects(*children);
  }
  return count;
}

}  // namespace

// `objects` must lie inside `tree`, since the component records point into it and the document
// keeps only `tree` alive. A document is returned even after errors, so the caller has to look at
// `problems` and at objects_left_out.
SceneDocument read_objects(std::shared_ptr<const Node> tree, const Node& objects,
                           Problems& problems) {
  SceneDocument doc;
  doc.file = problems.file();
  doc.tree = std::move(tree);
  // More than a saving: the reader holds references to records and to parent paths while it
  // appends children, and a reallocation would leave them dangling. The count must never fall
  // below the number of objects added.
  doc.objects.reserve(count_objects(objects));  // moved once each, not at every growth
  ObjectReader(doc, problems).list(objects, no_parent);
  return doc;
}

}  // namespace toydeck::scene_file
