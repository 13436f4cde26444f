// SPDX-License-Identifier: MIT
#pragma once
// The registry of component types: how to make one, which references it holds (so scene files
// can bind them), and which operations scene content or delayed calls may call by name.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck {

class SceneObject;
class SoundSource;
class Slider;
class AnimationPlayer;

// What a reference holds: an object, or one of the engine's components on an object.
enum class RefKind { Object, Sound, Slider, Animation };
// "object", "sound source", …: the kind in words.
std::string_view to_string(RefKind kind);
// The component a target object must have ("SoundSource", "Slider", "AnimationPlayer"), and its
// class; empty and SceneObject for RefKind::Object.
std::string_view component_name(RefKind kind);
std::type_index component_class(RefKind kind);

// One reference field: a single reference, a fixed list, or a list of any length.
struct FieldInfo {
  enum class Shape { Single, Fixed, Growable };
  std::string name;
  RefKind kind = RefKind::Object;
  Shape shape = Shape::Single;
  std::size_t count = 1;                   // entries of a single or fixed field
  std::vector<std::string> keys;           // per-entry key for roster lists ("T05.01")
  std::vector<std::string> default_names;  // per-entry object name bound by convention
  // Binds entry `index` to the object (or to the object's component of the field's kind).
  // Returns false when the object lacks that component.
  std::function<bool(Component&, std::size_t index, SceneObject* target)> bind;
  std::function<void(Component&, std::size_t count)> resize;  // growable lists only
  std::function<bool(const Component&, std::size_t index)> is_bound;
  // The object each entry is bound to (for sound, slider and animation references the
  // component's object), null where the entry is empty: what tools such as the inspector show.
  std::function<std::vector<const SceneObject*>(const Component&)> targets;

  // How messages name an entry: "card" for a single reference, "cards[T01.02]" by key, else
  // "voices[3]".
  std::string entry_label(std::size_t index) const;
};

// A setting of a component that is not a reference: a number, a flag, a text or a list the
// scene file writes beside the reference fields. The reference and the schema describe it; the
// loader reads it with `set_number` when the type gives one, else by the engine's own rules.
struct SettingInfo {
  enum class Kind { Number, Flag, Text, ClipPath, Tracks, Events };
  SettingInfo(std::string name, Kind kind, std::string default_value, std::optional<double> min,
              std::optional<double> max, std::string about)
      : name(std::move(name)),
        kind(kind),
        default_value(std::move(default_value)),
        min(min),
        max(max),
        about(std::move(about)) {}

  std::string name;
  Kind kind = Kind::Number;
  std::string default_value;  // as a scene file writes it; empty when there is none
  std::optional<double> min, max;
  std::string about;
  std::function<void(Component&, double)> set_number;
};
std::string_view to_string(SettingInfo::Kind kind);

struct OperationInfo {
  std::string name;
  bool is_public = true;  // callable by scene content; private ones only by delayed calls
  bool takes_text = false;
  std::function<void(Component&, const std::string& argument)> call;
  bool names_scene = false;  // the text argument is a scene name from the scene list
};

struct ComponentType {
  std::string name;
  std::type_index cpp_type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  bool per_frame = false;  // overrides on_frame: the scene keeps it in its frame list
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<SettingInfo> settings;

  const OperationInfo* operation(std::string_view name) const;
  const FieldInfo* field(std::string_view name) const;
  const SettingInfo* setting(std::string_view name) const;
};

class TypeRegistry {
 public:
  const ComponentType& add(ComponentType type);
  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index cpp_type) const;
  template <class C>
  const ComponentType& of() const {
    if (auto* t = find(std::type_index(typeid(C)))) return *t;
    throw std::invalid_argument(std::string("component class not registered: ") + typeid(C).name());
  }
  std::vector<const ComponentType*> all() const;

 private:
  std::unordered_map<std::string, std::unique_ptr<ComponentType>> types_;
};

// Builds a ComponentType for component class C from a short table of fields and operations.
template <class C>
class TypeBuilder {
 public:
  // A class without a default constructor is given its factory() before any field.
  explicit TypeBuilder(std::string name) {
    type_.name = std::move(name);
    type_.cpp_type = typeid(C);
    if constexpr (std::is_default_constructible_v<C>)
      type_.create = [] { return std::make_unique<C>(); };
    type_.per_frame = !std::is_same_v<decltype(&C::on_frame), void (Component::*)()>;
  }

  template <class T>
  TypeBuilder& ref(Ref<T> C::*member, std::string default_name = {}) {
    FieldInfo f = base_field<T>(member_name(member), FieldInfo::Shape::Single, 1);
    f.default_names = {default_name.empty() ? f.name : std::move(default_name)};
    f.bind = [member](Component& c, std::size_t, SceneObject* o) {
      T* t = resolve<T>(o);
      (static_cast<C&>(c).*member).bind(t);
      return t || !o;
    };
    f.is_bound = [member](const Component& c, std::size_t) {
      return !(static_cast<const C&>(c).*member).empty();
    };
    f.targets = [member](const Component& c) {
      return std::vector<const SceneObject*>{
          object_of((static_cast<const C&>(c).*member).target())};
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // A fixed list; keys name the entries and default_names are the objects bound by convention.
  template <class T, std::size_t N>
  TypeBuilder& list(RefArray<T, N> C::*member, std::vector<std::string> keys,
                    std::vector<std::string> default_names) {
    FieldInfo f = base_field<T>(member_name(member), FieldInfo::Shape::Fixed, N);
    f.keys = std::move(keys);
    f.default_names = std::move(default_names);
    f.bind = [member](Component& c, std::size_t i, SceneObject* o) {
      T* t = resolve<T>(o);
      (static_cast<C&>(c).*member).bind(i, t);
      return t || !o;
    };
    f.is_bound = [member](const Component& c, std::size_t i) {
      return (static_cast<const C&>(c).*member).target(i) != nullptr;
    };
    f.targets = [member](const Component& c) {
      std::vector<const SceneObject*> out;
      for (std::size_t i = 0; i < N; ++i)
        out.push_back(object_of((static_cast<const C&>(c).*member).target(i)));
      return out;
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  template <class T>
  TypeBuilder& list(RefList<T> C::*member) {
    FieldInfo f = base_field<T>(member_name(member), FieldInfo::Shape::Growable, 0);
    f.bind = [member](Component& c, std::size_t i, SceneObject* o) {
      T* t = resolve<T>(o);
      (static_cast<C&>(c).*member).bind(i, t);
      return t || !o;
    };
    f.resize = [member](Component& c, std::size_t n) { (static_cast<C&>(c).*member).resize(n); };
    f.is_bound = [member](const Component& c, std::size_t i) {
      auto& l = static_cast<const C&>(c).*member;
      return i < l.size() && l.target(i) != nullptr;
    };
    f.targets = [member](const Component& c) {
      auto& l = static_cast<const C&>(c).*member;
      std::vector<const SceneObject*> out;
      for (std::size_t i = 0; i < l.size(); ++i) out.push_back(object_of(l.target(i)));
      return out;
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // A public operation, `void C::op()`.
  TypeBuilder& op(std::string name, void (C::*fn)()) { return add_op(std::move(name), fn, true); }
  // A public operation with a text argument, `void C::op(const std::string&)`.
  TypeBuilder& op(std::string name, void (C::*fn)(const std::string&)) {
    type_.operations.push_back(
        {std::move(name), true, true,
         [fn](Component& c, const std::string& a) { (static_cast<C&>(c).*fn)(a); }});
    return *this;
  }
  // A public operation whose text argument names a scene of the scene list (checked by check).
  TypeBuilder& scene_op(std::string name, void (C::*fn)(const std::string&)) {
    op(std::move(name), fn);
    type_.operations.back().names_scene = true;
    return *this;
  }
  // An operation reachable only by a delayed call.
  TypeBuilder& private_op(std::string name, void (C::*fn)()) {
    return add_op(std::move(name), fn, false);
  }

  // A setting described for the reference; the loader reads it by the engine's own rules.
  TypeBuilder& setting(SettingInfo info) {
    type_.settings.push_back(std::move(info));
    return *this;
  }
  // A number setting the loader stores in `member`, kept within [min, max].
  TypeBuilder& number(double C::*member, SettingInfo info) {
    info.kind = SettingInfo::Kind::Number;
    info.set_number = [member](Component& c, double v) { static_cast<C&>(c).*member = v; };
    type_.settings.push_back(std::move(info));
    return *this;
  }

  // Makes components with `make` instead of default construction (to hand them settings).
  TypeBuilder& factory(std::function<std::unique_ptr<C>()> make) {
    type_.create = [make = std::move(make)]() -> std::unique_ptr<Component> { return make(); };
    return *this;
  }

  ComponentType build() {
    probe_.reset();
    return std::move(type_);
  }

 private:
  // The field's name is the name the Ref was constructed with, read from one component made
  // for the purpose and kept until build().
  template <class M>
  std::string member_name(M C::*member) {
    if (!probe_) probe_ = type_.create();
    return std::string((static_cast<const C&>(*probe_).*member).field());
  }

  template <class T>
  static FieldInfo base_field(std::string name, FieldInfo::Shape shape, std::size_t count);

  template <class T>
  static T* resolve(SceneObject* o);
  template <class T>
  static const SceneObject* object_of(const T* t);

  TypeBuilder& add_op(std::string name, void (C::*fn)(), bool is_public) {
    type_.operations.push_back(
        {std::move(name), is_public, false,
         [fn](Component& c, const std::string&) { (static_cast<C&>(c).*fn)(); }});
    return *this;
  }

  ComponentType type_;
  std::unique_ptr<Component> probe_;
};

// The conventional object names of a keyed list's entries: each key followed by `suffix`
// ("T01.01" + "_Card").
std::vector<std::string> entry_names(std::span<const std::string_view> keys,
                                     std::string_view suffix = {});

}  // namespace toydeck

#include "engine/component_type_impl.h"
