// SPDX-License-Identifier: MIT
#include "engine/scene_file/5_build.h"

#include <algorithm>
#include <unordered_set>

#include "engine/binding.h"
#include "engine/component.h"

namespace toydeck::scene_file {

namespace {

// Turns a plan, whose parts refer to each other by index, into live objects and components that
// refer to each other by pointer. run() drives it in stages: objects, components, settings, click
// actions, references. Each stage looks up the pointers stored by earlier ones in objects_ and
// components_, so the stages cannot be reordered freely. Names that the convention cannot bind do
// not stop the build; they gather in warnings_, which run() hands over at the end.
class Builder {
 public:
  Builder(const ScenePlan& plan, Scene& scene) : plan_(plan), scene_(scene) {}

  std::vector<Problem> run() {
    objects_.reserve(plan_.objects.size());
    // Children are counted before anything is created, so each list can be reserved at its final
    // size.
    children_.assign(plan_.objects.size(), 0);
    std::size_t at_root = 0;
    for (const PlannedObject& o : plan_.objects)
      ++(o.parent == no_parent ? at_root : children_[o.parent]);
    scene_.reserve_children(nullptr, at_root);
    // A parent must come before its children in the plan, because add_object reads the parent's
    // pointer from objects_.
    for (const PlannedObject& o : plan_.objects) add_object(o);
    components_.reserve(plan_.components.size());
    for (const PlannedComponent& pc : plan_.components)
      components_.push_back(&scene_.add_component(*objects_[pc.object], *pc.type));
    // Settings wait until every component exists: an animation event may act on a component that
    // comes later in the plan.
    for (std::size_t i = 0; i < plan_.components.size(); ++i)
      apply_settings(plan_.components[i], *components_[i]);
    for (std::size_t i = 0; i < plan_.objects.size(); ++i)
      for (const PlannedAction& a : plan_.objects[i].on_click)
        objects_[i]->edit_ui().on_click.push_back(action(a));
    for (std::size_t i = 0; i < plan_.components.size(); ++i)
      bind(plan_.components[i], *components_[i]);
    return std::move(warnings_);
  }

 private:
  void add_object(const PlannedObject& o) {
    SceneObject* parent = o.parent == no_parent ? nullptr : objects_[o.parent];
    SceneObject& made = scene_.add_object(parent, o.name, o.active, /*siblings_checked=*/true);
    made.set_local_position(o.position);
    if (!(o.scale == made.local_scale())) made.set_local_scale(o.scale);
    made.edit_ui() = o.ui;
    // objects_ does not hold the new object yet, so its size is this object's plan index: with two
    // stored, this reads children_[2]. A lone child is not worth a reserve.
    if (std::size_t children = children_[objects_.size()]; children > 1)
      scene_.reserve_children(&made, children);
    objects_.push_back(&made);
  }

  Action action(const PlannedAction& a) const {
    Action out;
    out.kind = a.kind;
    if (a.kind == Action::Kind::SetActive) {
      out.target = objects_[a.object];
      out.value = a.value;
    } else {
      out.component = components_[a.component];
      // The target is taken from the component's owner; a.object is read for SetActive only.
      out.target = &out.component->object();
      out.operation = a.operation;
      out.argument = a.argument;
    }
    return out;
  }

  // The casts are unchecked: the settings alternative in the plan must match the component's real
  // type.
  void apply_settings(const PlannedComponent& pc, Component& c) const {
    for (const auto& [setting, value] : pc.numbers) setting->set_number(c, value);
    if (auto* s = std::get_if<SoundSourceSettings>(&pc.settings)) {
      static_cast<SoundSource&>(c).settings = *s;
    } else if (auto* s = std::get_if<SliderSettings>(&pc.settings)) {
      auto& slider = static_cast<Slider&>(c);
      slider.min = s->min;
      slider.max = s->max;
      // The value is set last, when the planned range is already in place.
      slider.set_value(s->value);
    } else if (auto* s = std::get_if<AnimationSettings>(&pc.settings)) {
      auto& player = static_cast<AnimationPlayer&>(c);
      player.animation = animation(*s);
      player.play_on_start = s->play_on_start;
      if (s->speed != player.speed()) player.set_speed(s->speed);
    }
  }

  Animation animation(const AnimationSettings& s) const {
    Animation a;
    a.length = s.length;
    a.loop = s.loop;
    for (const PlannedTrack& t : s.tracks)
      a.tracks.push_back({objects_[t.object], t.property, t.keys});
    for (const PlannedEvent& e : s.events) a.events.push_back({e.time, action(e.action)});
    return a;
  }

  // For a keyed field the convention runs first and the file's entries then overwrite it. With
  // keys A, B, C and {A: Path, B: ~}, entry 0 gets the path, entry 1 is cleared and entry 2 keeps
  // what the convention found.
  void bind(const PlannedComponent& pc, Component& c) {
    std::vector<UnboundReference> missing;
    for (std::size_t f = 0; f < pc.type->fields.size(); ++f) {
      const FieldInfo& field = pc.type->fields[f];
      auto planned = std::find_if(pc.fields.begin(), pc.fields.end(),
                                  [&](const PlannedField& p) { return p.field == &field; });
      if (planned == pc.fields.end() || planned->keyed)
        by_convention(c, f, planned == pc.fields.end() ? nullptr : &*planned, missing);
      if (planned == pc.fields.end()) continue;
      // The list must have its planned length before entries are bound by index. Entries given as
      // ~ in a list are not in the plan's entries, but still count in list_size.
      if (field.shape == FieldInfo::Shape::Growable && planned->as_list)
        field.resize(c, planned->list_size);
      for (const auto& [entry, object] : planned->entries)
        field.bind(c, entry, object ? objects_[*object] : nullptr);
    }
    report(pc, missing);
  }

  // The entries a keyed binding (`planned`) leaves out, and every entry of a field the file does
  // not give.
  void by_convention(Component& c, std::size_t field, const PlannedField* planned,
                     std::vector<UnboundReference>& missing) {
    if (c.type().fields[field].shape == FieldInfo::Shape::Growable)
      return;  // no conventional names
    // Collected apart from `missing`, so that failures for entries the file gives itself can be
    // dropped.
    std::vector<UnboundReference> unbound;
    bind_field_by_convention(scene_, c, field, unbound);
    std::unordered_set<std::size_t> given;  // entries the file binds itself, after this
    if (planned)
      for (const auto& entry : planned->entries) given.insert(entry.first);
    for (UnboundReference& u : unbound)
      if (!given.count(u.entry)) missing.push_back(std::move(u));
  }

  // One warning per field: every name that resolves to nothing, then every name that resolves
  // to something unusable, with the reason.
  void report(const PlannedComponent& pc, const std::vector<UnboundReference>& missing) {
    std::vector<std::size_t> fields;  // in order of first appearance
    for (const UnboundReference& m : missing)
      if (std::find(fields.begin(), fields.end(), m.field) == fields.end())
        fields.push_back(m.field);
    for (std::size_t field : fields) {
      std::vector<std::string> nothing, unusable;
      for (const UnboundReference& m : missing) {
        if (m.field != field) continue;
        if (names_nothing(m.why))
          nothing.push_back(m.name);
        else
          unusable.push_back(m.name + " (" + to_string(m, *pc.type) + ")");
      }
      // With A and B unresolved and C unusable, the text reads "Type.field: 2 names resolve to
      // nothing: A, B; 1 name is not usable: C (reason)".
      std::string message = pc.type->name + "." + pc.type->fields[field].name + ":";
      if (!nothing.empty())
        message += " " + count(nothing.size(), "name resolves", "names resolve") +
                   " to nothing: " + join(nothing);
      if (!unusable.empty())
        message += std::string(nothing.empty() ? "" : ";") + " " +
                   count(unusable.size(), "name is", "names are") +
                   " not usable: " + join(unusable);
      // The position is the component's, as a field left to the convention may have no line of its
      // own.
      warnings_.push_back({Severity::Warning, plan_.file, pc.at.line, pc.at.column,
                           plan_.objects[pc.object].path, message});
    }
  }

  static std::string count(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
  }
  static std::string join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
  }

  const ScenePlan& plan_;
  Scene& scene_;
  // Same order and indices as plan_.objects. The pointers are held while more objects are added,
  // so the scene must keep its objects at fixed addresses.
  std::vector<SceneObject*> objects_;
  std::vector<std::size_t> children_;  // how many each planned object has
  std::vector<Component*> components_;
  std::vector<Problem> warnings_;
};

}  // namespace

std::vector<Problem> build_scene(const ScenePlan& plan, Scene& scene) {
  return Builder(plan, scene).run();
}

}  // namespace toydeck::scene_file
