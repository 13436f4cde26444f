// SPDX-License-Identifier: MIT
#include "engine/scene_file/plan_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "engine/animation_player.h"
#include "engine/scene_file/content_hash.h"
#include "engine/slider.h"
#include "engine/sound_source.h"
#include "engine/ui_limits.h"

namespace toydeck::scene_file {

// Turns a compiled scene plan and its warnings into compact bytes and back. Writing gathers the
// body first, noting each component type and member it meets in two tables, then puts the tables
// before the body and a header with key, size and checksum before both. Reading checks the header,
// resolves the tables' names against the registry, decodes the body in the written order and last
// checks the plan as a whole. Values carry no tags in the bytes, so writer and reader must change
// together. Floats and header numbers are copied as they lie in memory, hence this assertion.
static_assert(std::endian::native == std::endian::little, "plan files are written little-endian");

// A member added to a plan's parts must be written and read below, and plan_file_version raised.
// Their sizes, pinned where the project is built, make a build stop at such a change (one that
// padding absorbs slips through; the round-trip test compares whole plans).
#if defined(__x86_64__) && defined(__GLIBCXX__)
static_assert(sizeof(UiData) == 368 && sizeof(PlannedObject) == 536 &&
                  sizeof(PlannedComponent) == 160 && sizeof(PlannedAction) == 72 &&
                  sizeof(PlannedField) == 48 && sizeof(PlannedTrack) == 40 &&
                  sizeof(AnimationSettings) == 72 && sizeof(SoundSourceSettings) == 40 &&
                  sizeof(Problem) == 128 && sizeof(Position) == 16 && sizeof(ScenePlan) == 88,
              "a plan's layout changed: write the new members in plan_file.cpp");
#endif

namespace {

// Eight bytes with no terminating zero, so it is copied and compared with an explicit length of 8.
constexpr char magic[8] = {'t', 'd', 'p', 'l', 'a', 'n', '\n', '\x1a'};
// magic, version, reserved, key, payload size, payload checksum
constexpr std::size_t header_size = 8 + 4 + 4 + 8 + 8 + 8;

// Which registry entry a table row names; the row's owner type is an index into the type table.
enum class Member : std::uint8_t { Field, Setting, Operation };

// ---- writing ----------------------------------------------------------------------------------

class Writer {
 public:
  // Seven bits go into each byte, lowest first, and the top bit says that more follow: 300 becomes
  // 0xAC 0x02. Zero still takes one byte.
  void number(std::uint64_t v) {  // LEB128: most numbers here are small
    while (v >= 0x80) {
      // The cast keeps only the low eight bits, so the higher bits of v need no masking.
      out_.push_back(static_cast<char>(v | 0x80));
      v >>= 7;
    }
    out_.push_back(static_cast<char>(v));
  }
  // Zigzag: the sign moves into the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3 and small
  // negative numbers stay one byte long. v >> 63 is all ones for a negative v and zero otherwise.
  void signed_number(std::int64_t v) {
    number((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
  }
  // One byte, and also a valid one-byte number(): Reader::flag reads it that way.
  void flag(bool v) { out_.push_back(v ? 1 : 0); }
  void f32(float v) { raw(&v, 4); }
  void f64(double v) { raw(&v, 8); }
  void text(std::string_view v) {
    number(v.size());
    out_.append(v);
  }
  void raw(const void* p, std::size_t n) { out_.append(static_cast<const char*>(p), n); }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

// One writer serves one plan: the tables grow while the body is written and are not cleared. The
// plan is held by reference and must outlive the writer.
class PlanWriter {
 public:
  explicit PlanWriter(const ScenePlan& plan) : plan_(plan) {}

  // False when the plan cannot be written.
  bool run(const std::vector<Problem>& warnings) {
    // This is the list inside the UiData, not the planned object's own on_click, which object()
    // writes as indices and table rows.
    for (const PlannedObject& o : plan_.objects)
      if (!o.ui.on_click.empty()) return false;  // resolved actions point into a built scene
    // The body needs a buffer of its own, because the tables are complete only once its last type
    // and member have been met.
    Writer body;
    body.text(plan_.file);
    // Both counts stand before the first object, since the reader checks object and component
    // indices against them, including those that point forward.
    body.number(plan_.objects.size());
    body.number(plan_.components.size());
    for (const PlannedObject& o : plan_.objects) object(body, o);
    for (const PlannedComponent& c : plan_.components) component(body, c);
    body.number(warnings.size());
    for (const Problem& p : warnings) problem(body, p);
    // The tables go first, so that a reader resolves every name before it meets a use.
    out_.number(types_.size());
    // Rows stand in the order of first use; a row's position is the number the body uses for it.
    for (const ComponentType* t : types_) out_.text(t->name);
    out_.number(members_.size());
    for (const Row& r : members_) {
      out_.number(static_cast<std::uint64_t>(r.member));
      out_.number(r.type);
      out_.text(r.name);
    }
    out_.bytes() += body.bytes();
    return true;
  }
  std::string& bytes() { return out_.bytes(); }

 private:
  struct Row {
    Member member;
    std::size_t type;
    std::string_view name;
  };

  // The size taken before the push is the index the push then gives the new row. A type met again
  // gets its first row's index.
  std::size_t type_index(const ComponentType* t) {
    auto [it, added] = type_rows_.try_emplace(t, types_.size());
    if (added) types_.push_back(t);
    return it->second;
  }
  // Rows are keyed by the address of the registry entry, so members of the same name on two types
  // get a row each. The row holds a view of the name, not a copy: the text must stay in place
  // until run() has written the tables.
  std::size_t member_index(Member m, const ComponentType* owner, const void* key,
                           std::string_view name) {
    auto [it, added] = member_rows_.try_emplace(key, members_.size());
    if (added) members_.push_back({m, type_index(owner), name});
    return it->second;
  }

  static void position(Writer& w, const Position& p) {
    w.signed_number(p.line);
    w.signed_number(p.column);
    w.signed_number(p.use_line);
    w.signed_number(p.use_column);
  }
  static void color(Writer& w, const Color& c) {
    const std::uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    w.raw(rgba, 4);
  }
  static void vec2(Writer& w, const Vec2& v) {
    w.f32(v.x);
    w.f32(v.y);
  }
  static void vec3(Writer& w, const Vec3& v) {
    w.f32(v.x);
    w.f32(v.y);
    w.f32(v.z);
  }

  // Every value is written whatever has_rect and has_fill say, so a plan compares equal after
  // reading even where a flag leaves a value unused.
  static void ui(Writer& w, const UiData& u) {
    w.flag(u.has_rect);
    vec2(w, u.rect.anchor_min);
    vec2(w, u.rect.anchor_max);
    vec2(w, u.rect.offset_min);
    vec2(w, u.rect.offset_max);
    w.flag(u.has_fill);
    color(w, u.color);
    w.f32(u.corner_radius);
    w.text(u.text);
    w.f32(u.font_size);
    color(w, u.text_color);
    w.text(u.image);
    w.flag(u.is_button);
    w.flag(u.bold);
    w.text(u.key);
    w.text(u.search_roster);
    w.text(u.search_button);
    w.text(u.search_elsewhere_roster);
    w.text(u.search_elsewhere_device);
    w.text(u.search_elsewhere_scene);
    color(w, u.track_color);
    color(w, u.knob_color);
    w.signed_number(u.arrange.columns);
    w.signed_number(u.arrange.rows);
    w.flag(u.arrange.paged);
    w.signed_number(u.arrange.page);
  }

  // The first flag, 1 for SetActive, decides the rest: only a Call carries a component, an
  // operation and an argument. The object index goes out for both kinds, and the reader holds it
  // below the object count for both.
  void action(Writer& w, const PlannedAction& a) {
    w.flag(a.kind == Action::Kind::SetActive);
    w.number(a.object);
    w.flag(a.value);
    if (a.kind == Action::Kind::Call) {
      w.number(a.component);
      // The owner comes from the called component, so a.component must be a valid index and
      // a.operation must be set for a Call.
      const ComponentType* owner = plan_.components[a.component].type;
      w.number(member_index(Member::Operation, owner, a.operation, a.operation->name));
      w.text(a.argument);
    }
  }

  void object(Writer& w, const PlannedObject& o) {
    w.text(o.name);
    w.text(o.path);
    position(w, o.at);
    // Shifted by one so that 0 can mean no parent: parent 4 is written as 5. Unshifted, no_parent
    // would be the largest size_t and take the longest form a number of that size has.
    w.number(o.parent == no_parent ? 0 : o.parent + 1);
    w.flag(o.active);
    vec3(w, o.position);
    vec3(w, o.scale);
    ui(w, o.ui);
    w.number(o.on_click.size());
    for (const PlannedAction& a : o.on_click) action(w, a);
    w.number(o.components.size());
    for (std::size_t c : o.components) w.number(c);
  }

  void component(Writer& w, const PlannedComponent& c) {
    w.number(c.object);
    w.number(type_index(c.type));
    position(w, c.at);
    // The variant's index is the tag the reader switches on: 1 sound, 2 slider, 3 animation.
    // Reordering EngineSettings changes what existing files mean, so it needs a matching switch
    // and a new plan_file_version.
    w.number(c.settings.index());
    if (auto* s = std::get_if<SoundSourceSettings>(&c.settings)) {
      w.text(s->clip);
      w.f32(s->volume);
      w.flag(s->loop);
    } else if (auto* s = std::get_if<SliderSettings>(&c.settings)) {
      w.f32(s->min);
      w.f32(s->max);
      w.f32(s->value);
    } else if (auto* s = std::get_if<AnimationSettings>(&c.settings)) {
      animation(w, *s);
    }
    w.number(c.numbers.size());
    for (const auto& [setting, value] : c.numbers) {
      w.number(member_index(Member::Setting, c.type, setting, setting->name));
      w.f64(value);
    }
    w.number(c.fields.size());
    for (const PlannedField& f : c.fields) {
      w.number(member_index(Member::Field, c.type, f.field, f.field->name));
      w.flag(f.keyed);
      w.flag(f.as_list);
      w.number(f.list_size);
      w.number(f.entries.size());
      for (const auto& [entry, object] : f.entries) {
        w.number(entry);
        // Shifted like a parent: an entry left empty is 0, object 0 is 1.
        w.number(object ? *object + 1 : 0);
      }
    }
  }

  void animation(Writer& w, const AnimationSettings& s) {
    w.f64(s.length);
    w.flag(s.loop);
    w.f32(s.speed);
    w.flag(s.play_on_start);
    w.number(s.tracks.size());
    for (const PlannedTrack& t : s.tracks) {
      w.number(t.object);
      // The enumerator's own value is stored, so reordering TrackProperty changes the meaning of
      // files already written.
      w.number(static_cast<std::uint64_t>(t.property));
      w.number(t.keys.size());
      for (const Keyframe& k : t.keys) {
        w.f64(k.time);
        w.f32(k.value);
      }
    }
    w.number(s.events.size());
    for (const PlannedEvent& e : s.events) {
      w.f64(e.time);
      action(w, e.action);
    }
  }

  static void problem(Writer& w, const Problem& p) {
    w.flag(p.severity == Severity::Error);
    w.text(p.file);
    w.signed_number(p.line);
    w.signed_number(p.column);
    w.text(p.path);
    w.text(p.message);
    w.signed_number(p.use_line);
    w.number(p.uses);
  }

  const ScenePlan& plan_;
  Writer out_;
  std::vector<const ComponentType*> types_;
  std::unordered_map<const ComponentType*, std::size_t> type_rows_;
  std::vector<Row> members_;
  // Fields, settings and operations share this map, hence the untyped key.
  std::unordered_map<const void*, std::size_t> member_rows_;
};

// ---- reading ----------------------------------------------------------------------------------

// Reads from a span of bytes. Past the end, or on any value out of its range, it fails once and
// from then on gives zeros, so a reader checks `ok()` at the end rather than after every read.
class Reader {
 public:
  explicit Reader(std::string_view bytes)
      : p_(bytes.data()), end_(bytes.data() + bytes.size()), size_(bytes.size()) {}

  bool ok() const { return ok_; }
  std::size_t size() const { return size_; }
  bool at_end() const { return p_ == end_; }
  // Moving to the end makes the next read find no bytes. It also makes at_end() true after a
  // failure, so at_end() means something only together with ok().
  void fail() {
    ok_ = false;
    p_ = end_;
  }

  // Undoes Writer::number: 0xAC 0x02 gives 44 + (2 << 7) = 300. Shifts run from 0 to 63, so ten
  // bytes at most; running out of bytes, or a tenth byte that says more follow, ends in the
  // failure below.
  std::uint64_t number() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (p_ == end_) break;
      auto byte = static_cast<std::uint8_t>(*p_++);
      v |= std::uint64_t{byte & 0x7fu} << shift;
      if (!(byte & 0x80)) return v;
    }
    fail();
    return 0;
  }
  // A number that must be below `limit`.
  std::size_t index(std::size_t limit) {
    // A limit of 0 refuses every number. The 0 returned on failure is therefore not below the
    // limit in that case, and callers that subscript with it must first know their table is not
    // empty.
    std::uint64_t v = number();
    if (v >= limit) fail();
    return ok_ ? static_cast<std::size_t>(v) : 0;
  }
  // A count of items that take at least `min_bytes` each: never more than the bytes left hold,
  // so no count read from a damaged file makes a large allocation.
  std::size_t count(std::size_t min_bytes) {
    // Dividing the bytes left, rather than multiplying n, cannot overflow: with 100 bytes left and
    // 40 per item, 2 is accepted and 3 fails. min_bytes must not exceed an item's smallest written
    // form, or valid plans would be refused.
    std::uint64_t n = number();
    if (n > static_cast<std::uint64_t>(end_ - p_) / min_bytes) fail();
    return ok_ ? static_cast<std::size_t>(n) : 0;
  }
  int signed_number() {
    std::uint64_t z = number();
    // Undoes the zigzag: for z = 3, 1 xor all ones is -2; for z = 2, 1 xor 0 is 1.
    auto v = static_cast<std::int64_t>((z >> 1) ^ (~(z & 1) + 1));
    if (v < INT32_MIN || v > INT32_MAX) fail();
    return ok_ ? static_cast<int>(v) : 0;
  }
  bool flag() {
    std::uint64_t v = number();
    if (v > 1) fail();
    return v == 1;
  }
  // The loader reads no infinity and no NaN: neither does a plan.
  float f32() {
    float v = 0;
    raw(&v, 4);
    if (!std::isfinite(v)) fail();
    return v;
  }
  double f64() {
    double v = 0;
    raw(&v, 8);
    if (!std::isfinite(v)) fail();
    return v;
  }
  std::string_view text() {
    // count(1) keeps n within the bytes left, so the step below cannot pass the end. The view
    // points into the payload and lasts only as long as those bytes; after a failure it is empty.
    std::size_t n = count(1);
    std::string_view v(p_, n);
    p_ += n;
    return v;
  }
  void raw(void* out, std::size_t n) {
    // Nothing is copied on failure, so `out` keeps what the caller put there: that is why callers
    // start from zero.
    if (static_cast<std::size_t>(end_ - p_) < n) return fail();
    std::memcpy(out, p_, n);
    p_ += n;
  }

 private:
  const char* p_;
  const char* end_;
  std::size_t size_;
  bool ok_ = true;
};

// Whether p points at an element of `items`. std::less orders pointers into different arrays too,
// where the plain < operator gives no specified result.
template <class T>
bool holds(const std::vector<T>& items, const T* p) {
  return !items.empty() && std::less_equal<const T*>()(items.data(), p) &&
         std::less<const T*>()(p, items.data() + items.size());
}

class PlanReader {
 public:
  PlanReader(std::string_view payload, const TypeRegistry& types, std::string& why)
      : r_(payload), registry_(types), why_(why) {}

  std::optional<PlanWithWarnings> run() {
    if (!tables()) return std::nullopt;
    PlanWithWarnings out;
    ScenePlan& plan = out.plan;
    // The plan keeps this pointer and pointers to the registry's entries, so the registry must
    // outlive it.
    plan.types = &registry_;
    plan.file = r_.text();
    // The arguments 40 and 8 are lower bounds on the bytes an object and a component take. They
    // keep the resizes below in proportion to the payload.
    objects_ = r_.count(40);
    components_ = r_.count(8);
    plan.objects.resize(objects_);
    for (std::size_t i = 0; i < objects_ && r_.ok(); ++i) object(plan.objects[i], i);
    plan.components.resize(components_);
    for (PlannedComponent& c : plan.components)
      if (r_.ok()) component(c);
    std::size_t warnings = r_.count(8);
    out.warnings.resize(warnings);
    for (Problem& p : out.warnings) problem(p);
    // Bytes left over mean that reader and writer disagree about the layout, so they count as a
    // failure like missing ones.
    if (r_.ok() && !r_.at_end()) r_.fail();
    // Only now are all components known: a click may call one that stands later in the file. Both
    // this check and the next follow pointers, which are set only if nothing has failed.
    if (r_.ok()) operations_belong(plan);
    if (r_.ok() && !within_limits(plan)) r_.fail();
    if (!r_.ok()) {
      if (why_.empty()) why_ = "its content does not hold together";
      return std::nullopt;
    }
    return out;
  }

 private:
  // The pointer's real type depends on `member`, so it is cast back only after member() has
  // compared the kind.
  struct Row {
    const ComponentType* owner = nullptr;
    Member member = Member::Field;
    const void* info = nullptr;
  };

  bool tables() {
    std::size_t types = r_.count(1);
    types_.reserve(types);
    for (std::size_t i = 0; i < types && r_.ok(); ++i) {
      std::string_view name = r_.text();
      const ComponentType* t = registry_.find(name);
      if (!t) return unknown("component type " + std::string(name));
      types_.push_back(t);
    }
    // Three bytes at least: the kind, the owner's index and the length of the name.
    std::size_t members = r_.count(3);
    rows_.reserve(members);
    for (std::size_t i = 0; i < members && r_.ok(); ++i) {
      Row row;
      std::uint64_t member = r_.number();
      if (member > static_cast<std::uint64_t>(Member::Operation)) r_.fail();
      row.member = static_cast<Member>(member);
      row.owner = type();
      std::string_view name = r_.text();
      // After a failure type() may have given a null owner, which the switch below would follow.
      if (!r_.ok()) break;
      switch (row.member) {
        case Member::Field:
          row.info = row.owner->field(name);
          break;
        case Member::Setting:
          row.info = row.owner->setting(name);
          break;
        case Member::Operation:
          row.info = row.owner->operation(name);
          break;
      }
      if (!row.info) return unknown(row.owner->name + "." + std::string(name));
      rows_.push_back(row);
    }
    return r_.ok();
  }
  const ComponentType* type() {
    // index() gives 0 after a failure, so the subscript below needs at least one row to stay in
    // range. A bad index can still yield row 0, not null: callers ask ok() before trusting the
    // result.
    if (types_.empty()) r_.fail();
    return r_.ok() ? types_[r_.index(types_.size())] : nullptr;
  }
  bool unknown(const std::string& what) {
    why_ = "it names " + what + ", which this program does not know";
    r_.fail();
    return false;
  }

  // A table row of the given kind owned by `owner` (a null owner: any).
  const void* member(Member m, const ComponentType* owner) {
    if (rows_.empty()) r_.fail();
    if (!r_.ok()) return nullptr;
    const Row& row = rows_[r_.index(rows_.size())];
    // Both the kind and the owner must match, since the caller casts the result to the kind it
    // asked for.
    if (row.member != m || (owner && row.owner != owner)) r_.fail();
    return r_.ok() ? row.info : nullptr;
  }

  Position position() {
    Position p;
    p.line = r_.signed_number();
    p.column = r_.signed_number();
    p.use_line = r_.signed_number();
    p.use_column = r_.signed_number();
    return p;
  }
  Color color() {
    std::uint8_t rgba[4] = {};
    r_.raw(rgba, 4);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
  }
  Vec2 vec2() {
    Vec2 v;
    v.x = r_.f32();
    v.y = r_.f32();
    return v;
  }
  Vec3 vec3() {
    Vec3 v;
    v.x = r_.f32();
    v.y = r_.f32();
    v.z = r_.f32();
    return v;
  }

  // Must follow PlanWriter::ui value for value. Swapping two neighbours of the same kind, such as
  // two texts, would still decode without an error, into the wrong members.
  void ui(UiData& u) {
    u.has_rect = r_.flag();
    u.rect.anchor_min = vec2();
    u.rect.anchor_max = vec2();
    u.rect.offset_min = vec2();
    u.rect.offset_max = vec2();
    u.has_fill = r_.flag();
    u.color = color();
    u.corner_radius = r_.f32();
    u.text = r_.text();
    u.font_size = r_.f32();
    u.text_color = color();
    u.image = r_.text();
    u.is_button = r_.flag();
    u.bold = r_.flag();
    u.key = r_.text();
    u.search_roster = r_.text();
    u.search_button = r_.text();
    u.search_elsewhere_roster = r_.text();
    u.search_elsewhere_device = r_.text();
    u.search_elsewhere_scene = r_.text();
    u.track_color = color();
    u.knob_color = color();
    u.arrange.columns = r_.signed_number();
    u.arrange.rows = r_.signed_number();
    u.arrange.paged = r_.flag();
    u.arrange.page = r_.signed_number();
  }

  // The operation's owner is checked once every component is read (operations_belong).
  PlannedAction action() {
    PlannedAction a;
    // For SetActive the component, operation and argument keep their defaults, as nothing was
    // written for them.
    a.kind = r_.flag() ? Action::Kind::SetActive : Action::Kind::Call;
    a.object = r_.index(objects_);
    a.value = r_.flag();
    if (a.kind == Action::Kind::Call) {
      a.component = r_.index(components_);
      a.operation = static_cast<const OperationInfo*>(member(Member::Operation, nullptr));
      a.argument = r_.text();
    }
    return a;
  }

  void object(PlannedObject& o, std::size_t self) {
    o.name = r_.text();
    o.path = r_.text();
    o.at = position();
    // For object 3 the limit is 4: 0 means no parent and 1 to 3 mean objects 0 to 2. An object can
    // thus name neither itself nor a later one, which rules out cycles.
    std::size_t parent = r_.index(self + 1);  // parents come before their children
    o.parent = parent == 0 ? no_parent : parent - 1;
    o.active = r_.flag();
    o.position = vec3();
    o.scale = vec3();
    ui(o.ui);
    o.on_click.resize(r_.count(3));
    for (PlannedAction& a : o.on_click) a = action();
    o.components.resize(r_.count(1));
    for (std::size_t& c : o.components) c = r_.index(components_);
  }

  void component(PlannedComponent& c) {
    c.object = r_.index(objects_);
    c.type = type();
    // c.type is null if an earlier read failed, and the next steps follow it.
    if (!r_.ok()) return;
    c.at = position();
    std::type_index type = c.type->cpp_type;
    // The settings a build applies with a cast to the engine's own class: only on that class.
    switch (r_.number()) {
      case 0:
        break;
      case 1: {
        if (type != typeid(SoundSource)) r_.fail();
        SoundSourceSettings s;
        s.clip = r_.text();
        s.volume = r_.f32();
        s.loop = r_.flag();
        c.settings = std::move(s);
        break;
      }
      case 2: {
        if (type != typeid(Slider)) r_.fail();
        SliderSettings s;
        s.min = r_.f32();
        s.max = r_.f32();
        s.value = r_.f32();
        c.settings = s;
        break;
      }
      case 3: {
        if (type != typeid(AnimationPlayer)) r_.fail();
        c.settings = animation();
        break;
      }
      default:
        r_.fail();
    }
    // Nine bytes at least: a table row and an eight-byte double.
    c.numbers.resize(r_.count(9));
    for (auto& [setting, value] : c.numbers) {
      setting = static_cast<const SettingInfo*>(member(Member::Setting, c.type));
      value = r_.f64();
      // A setting without set_number cannot take a number, so a row naming one is refused.
      // member() gives null after a failure, hence the first test.
      if (setting && !setting->set_number) r_.fail();
    }
    c.fields.resize(r_.count(5));
    for (PlannedField& f : c.fields) field(f, c.type);
  }

  void field(PlannedField& f, const ComponentType* owner) {
    f.field = static_cast<const FieldInfo*>(member(Member::Field, owner));
    f.keyed = r_.flag();
    f.as_list = r_.flag();
    f.list_size = static_cast<std::size_t>(r_.number());
    f.entries.resize(r_.count(2));
    // f.field is null after a failure and is followed below.
    if (!r_.ok()) return;
    // Entries bind by index without a check of their own: each must be one the field has.
    const bool growable = f.field->shape == FieldInfo::Shape::Growable;
    // A growable list is made list_size long: no longer than the payload, whatever it says (its
    // empty entries are not written).
    if (growable && (f.list_size > r_.size() || (!f.as_list && !f.entries.empty()))) r_.fail();
    // A growable list of size 3 takes entries 0 to 2; other fields are bounded by the count the
    // registry gives them, whatever list_size says.
    const std::size_t entries = growable ? f.list_size : f.field->count;
    for (auto& [entry, object] : f.entries) {
      entry = r_.index(entries);
      // One more than the object count, because 0 stands for an empty entry: 5 means object 4.
      std::size_t o = r_.index(objects_ + 1);
      object = o == 0 ? std::nullopt : std::optional<std::size_t>(o - 1);
    }
  }

  AnimationSettings animation() {
    AnimationSettings s;
    s.length = r_.f64();
    s.loop = r_.flag();
    s.speed = r_.f32();
    s.play_on_start = r_.flag();
    s.tracks.resize(r_.count(3));
    for (PlannedTrack& t : s.tracks) {
      t.object = r_.index(objects_);
      // The check takes Active as the last enumerator. One added after it would be written but
      // refused here until this bound moves.
      t.property =
          static_cast<TrackProperty>(r_.index(static_cast<std::size_t>(TrackProperty::Active) + 1));
      // Each key takes exactly 12 bytes: an eight-byte time and a four-byte value.
      t.keys.resize(r_.count(12));
      for (Keyframe& k : t.keys) {
        k.time = r_.f64();
        k.value = r_.f32();
      }
    }
    // Eleven bytes at least: an eight-byte time and the three bytes of the shortest action.
    s.events.resize(r_.count(11));
    for (PlannedEvent& e : s.events) {
      e.time = r_.f64();
      e.action = action();
    }
    return s;
  }

  void problem(Problem& p) {
    p.severity = r_.flag() ? Severity::Error : Severity::Warning;
    p.file = r_.text();
    p.line = r_.signed_number();
    p.column = r_.signed_number();
    p.path = r_.text();
    p.message = r_.text();
    p.use_line = r_.signed_number();
    p.uses = static_cast<std::size_t>(r_.number());
  }

  // A call runs its operation on its component: the operation must be of that component's type.
  void operations_belong(const ScenePlan& plan) {
    // The operation is matched by address, so one of the same name on another type does not pass.
    // a.component was held below the component count when the action was read.
    auto check = [&](const PlannedAction& a) {
      if (a.kind == Action::Kind::Call &&
          !holds(plan.components[a.component].type->operations, a.operation))
        r_.fail();
    };
    for (const PlannedObject& o : plan.objects)
      for (const PlannedAction& a : o.on_click) check(a);
    // Animation events hold actions too, and theirs need the same check as the clicks.
    for (const PlannedComponent& c : plan.components)
      if (auto* s = std::get_if<AnimationSettings>(&c.settings))
        for (const PlannedEvent& e : s->events) check(e.action);
  }

  // What the loader refuses and the engine relies on (sorted keys, bounded sizes): a plan file
  // holds no value the file could not have given.
  static bool within_limits(const ScenePlan& plan) {
    // Both ends are allowed: a value equal to the limit passes.
    auto within = [](float v, float limit) { return v >= -limit && v <= limit; };
    auto vec_within = [&](const Vec3& v, float limit) {
      return within(v.x, limit) && within(v.y, limit) && within(v.z, limit);
    };
    auto offset_within = [&](const Vec2& v) {
      return within(v.x, kFarthestPosition) && within(v.y, kFarthestPosition);
    };
    for (const PlannedObject& o : plan.objects) {
      const UiData& u = o.ui;
      if (!vec_within(o.position, kFarthestPosition) || !vec_within(o.scale, kLargestScale) ||
          !offset_within(u.rect.offset_min) || !offset_within(u.rect.offset_max) ||
          u.corner_radius < 0 || u.corner_radius > kLargestRadius || u.font_size <= 0 ||
          u.font_size > kLargestFontSize || u.text.size() > kLongestUiText ||
          u.arrange.columns < 0 || u.arrange.columns > kLargestGridSide || u.arrange.rows < 0 ||
          u.arrange.rows > kLargestGridSide || u.arrange.page < 0)
        return false;
    }
    // Compares with a strict <, so keys or events at equal times count as sorted and keep their
    // order.
    auto by_time = [](const auto& a, const auto& b) { return a.time < b.time; };
    for (const PlannedComponent& c : plan.components) {
      // A bound the setting does not have checks nothing; a value equal to a bound passes.
      for (const auto& [setting, value] : c.numbers)
        if ((setting->min && value < *setting->min) || (setting->max && value > *setting->max))
          return false;
      const auto* a = std::get_if<AnimationSettings>(&c.settings);
      if (!a) continue;
      if (a->length < min_animation_length || a->speed < 0 || a->speed > max_animation_speed ||
          !std::is_sorted(a->events.begin(), a->events.end(), by_time))
        return false;
      // An event past the animation's end is only a warning to the loader: it never fires.
      for (const PlannedEvent& e : a->events)
        if (e.time < 0) return false;
      // The empty test must come first, as front() needs a key. With the keys sorted, a first time
      // of 0 or more means that no key has a negative time.
      for (const PlannedTrack& t : a->tracks)
        if (t.keys.empty() || t.keys.front().time < 0 ||
            !std::is_sorted(t.keys.begin(), t.keys.end(), by_time))
          return false;
    }
    return true;
  }

  Reader r_;
  const TypeRegistry& registry_;
  std::string& why_;
  std::vector<const ComponentType*> types_;
  std::vector<Row> rows_;
  // Set before the lists are read, so that indices can be checked against objects and components
  // not yet decoded.
  std::size_t objects_ = 0, components_ = 0;
};

// Copied bytewise, since a string's bytes at `at` need not be aligned for the number. The four
// bytes must already be there: nothing is appended.
void put32(std::string& out, std::size_t at, std::uint32_t v) {
  std::memcpy(&out[at], &v, 4);
}
void put64(std::string& out, std::size_t at, std::uint64_t v) {
  std::memcpy(&out[at], &v, 8);
}
// Does not check the length: read_plan_file makes sure of a whole header before it calls this or
// get64.
std::uint32_t get32(std::string_view in, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, in.data() + at, 4);
  return v;
}
std::uint64_t get64(std::string_view in, std::size_t at) {
  std::uint64_t v;
  std::memcpy(&v, in.data() + at, 8);
  return v;
}

}  // namespace

// An empty string means the plan cannot be written; cache_file_bytes passes that on and
// write_cached then keeps nothing.
std::string write_plan_file(const ScenePlan& plan, const std::vector<Problem>& warnings,
                            std::uint64_t key) {
  PlanWriter writer(plan);
  if (!writer.run(warnings)) return {};
  std::string_view payload = writer.bytes();
  // Offsets in the header are 0 magic, 8 version, 12 reserved, 16 key, 24 size and 32 checksum,
  // with the payload from 40. The reserved bytes stay zero from this fill.
  std::string out(header_size, '\0');
  std::memcpy(out.data(), magic, 8);
  put32(out, 8, plan_file_version);
  put64(out, 16, key);
  put64(out, 24, payload.size());
  // The checksum covers the payload alone; the header's fields are each compared by themselves on
  // reading.
  put64(out, 32, content_hash(payload));
  out += payload;
  return out;
}

// `bytes` must be the plan file alone: the size has to match exactly, so read_cached first cuts
// off the stamp and mark that follow it in a cache file. `why` gets the reason for each refusal
// made here.
std::optional<PlanWithWarnings> read_plan_file(std::string_view bytes, std::uint64_t key,
                                               const TypeRegistry& types, std::string& why) {
  auto refuse = [&](const char* reason) -> std::optional<PlanWithWarnings> {
    why = reason;
    return std::nullopt;
  };
  if (bytes.size() < header_size || std::memcmp(bytes.data(), magic, 8) != 0)
    return refuse("it is not a plan file");
  if (get32(bytes, 8) != plan_file_version) return refuse("it is of another format version");
  if (get64(bytes, 16) != key) return refuse("it was made from other content");
  std::string_view payload = bytes.substr(header_size);
  if (get64(bytes, 24) != payload.size()) return refuse("it is cut short or overlong");
  if (get64(bytes, 32) != content_hash(payload)) return refuse("its checksum does not match");
  return read_plan_payload(payload, types, why);
}

// Takes a payload without its header, so neither key, version nor checksum is compared. The
// reader's own checks on counts, indices and limits still apply.
std::optional<PlanWithWarnings> read_plan_payload(std::string_view payload,
                                                  const TypeRegistry& types, std::string& why) {
  return PlanReader(payload, types, why).run();
}

}  // namespace toydeck::scene_file
