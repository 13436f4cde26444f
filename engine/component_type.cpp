#include "engine/component_type.h"

#include <algorithm>
#include <stdexcept>

namespace toydeck {

std::string_view to_string(RefKind kind) {
  switch (kind) {
    case RefKind::Object: return "object";
    case RefKind::Sound: return "sound source";
    case RefKind::Slider: return "slider";
    case RefKind::Animation: return "animation player";
  }
  return "?";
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
  std::string name = type.name;
  auto [it, inserted] = types_.emplace(name, std::make_unique<ComponentType>(std::move(type)));
  if (!inserted) throw std::invalid_argument("component type registered twice: " + name);
  return *it->second;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
  auto it = types_.find(std::string(name));
  return it == types_.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::find(std::type_index cpp_type) const {
  for (auto& [name, type] : types_)
    if (type->cpp_type == cpp_type) return type.get();
  return nullptr;
}

std::vector<const ComponentType*> TypeRegistry::all() const {
  std::vector<const ComponentType*> out;
  for (auto& [name, type] : types_) out.push_back(type.get());
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

}  // namespace toydeck
