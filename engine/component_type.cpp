// SPDX-License-Identifier: MIT
#include "engine/component_type.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace toydeck {

namespace {

// Keeps the words for reference kinds and settings, and the lookups of component types and their
// parts by name. names() holds one row per kind, and the three public kind functions each read one
// column of it. TypeRegistry owns every type through a unique_ptr and removes none, so references
// from add() and pointers from find() hold while the registry lives, even when the map grows.
struct RefKindNames {
  RefKind kind;
  std::string_view words;
  std::string_view component;
  std::type_index component_class;
};

const RefKindNames& names(RefKind kind) {
  // In the enum's order.
  static const RefKindNames table[] = {
      {RefKind::Object, "object", "", typeid(SceneObject)},
      {RefKind::Sound, "sound source", "SoundSource", typeid(SoundSource)},
      {RefKind::Slider, "slider", "Slider", typeid(Slider)},
      {RefKind::Animation, "animation player", "AnimationPlayer", typeid(AnimationPlayer)},
  };
  // The enum value is the row index: Slider is 2 and takes the third row. The assert catches a
  // misplaced row only in builds without NDEBUG, so a new kind needs its row in the same position.
  const RefKindNames& row = table[static_cast<std::size_t>(kind)];
  assert(row.kind == kind);
  return row;
}

}  // namespace

std::string_view to_string(RefKind kind) {
  return names(kind).words;
}
std::string_view component_name(RefKind kind) {
  return names(kind).component;
}
std::type_index component_class(RefKind kind) {
  return names(kind).component_class;
}

std::vector<std::string> entry_names(std::span<const std::string_view> keys,
                                     std::string_view suffix) {
  std::vector<std::string> out;
  out.reserve(keys.size());
  for (std::string_view key : keys) out.push_back(std::string(key) + std::string(suffix));
  return out;
}

// A single field ignores `i`. An entry beyond the keys is labelled by its position, counted from
// 0.
std::string FieldInfo::entry_label(std::size_t i) const {
  if (shape == Shape::Single) return name;
  return name + "[" + (i < keys.size() ? keys[i] : std::to_string(i)) + "]";
}

std::string_view to_string(SettingInfo::Kind kind) {
  switch (kind) {
    case SettingInfo::Kind::Number:
      return "number";
    case SettingInfo::Kind::Flag:
      return "flag";
    case SettingInfo::Kind::Text:
      return "text";
    case SettingInfo::Kind::ClipPath:
      return "clip path";
    case SettingInfo::Kind::Tracks:
      return "list of tracks";
    case SettingInfo::Kind::Events:
      return "list of events";
  }
  return "?";
}

// Scans in the order of declaration, as operation() and field() do, so the first of two equal
// names wins. The pointer leads into the vector and must not outlive a change to it.
const SettingInfo* ComponentType::setting(std::string_view name) const {
  for (auto& s : settings)
    if (s.name == name) return &s;
  return nullptr;
}

const OperationInfo* ComponentType::operation(std::string_view name) const {
  for (auto& op : operations)
    if (op.name == name) return &op;
  return nullptr;
}

const FieldInfo* ComponentType::field(std::string_view name) const {
  for (auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

const ComponentType& TypeRegistry::add(ComponentType type) {
  // Copied first, because `type` is moved from in the next statement while the name is still
  // needed as the key and in the message.
  std::string name = type.name;
  auto [it, inserted] = types_.emplace(name, std::make_unique<ComponentType>(std::move(type)));
  if (!inserted) throw std::invalid_argument("component type registered twice: " + name);
  return *it->second;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
  auto it = types_.find(std::string(name));
  return it == types_.end() ? nullptr : it->second.get();
}

// A linear search, since the map is keyed by name. of<C>() relies on it and turns null into an
// exception.
const ComponentType* TypeRegistry::find(std::type_index cpp_type) const {
  for (auto& [name, type] : types_)
    if (type->cpp_type == cpp_type) return type.get();
  return nullptr;
}

std::vector<const ComponentType*> TypeRegistry::all() const {
  std::vector<const ComponentType*> out;
  for (auto& [name, type] : types_) out.push_back(type.get());
  // The map's order is unspecified; sorting by the unique names makes the result repeatable.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

}  // namespace toydeck
