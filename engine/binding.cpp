#include "engine/binding.h"

#include "engine/component.h"
#include "engine/component_type.h"
#include "engine/scene.h"

namespace toydeck {

namespace {
std::string entry_label(const FieldInfo& f, std::size_t i) {
  if (f.shape == FieldInfo::Shape::Single) return f.name;
  return f.name + "[" + (i < f.keys.size() ? f.keys[i] : std::to_string(i)) + "]";
}

std::string_view component_name(RefKind kind) {
  switch (kind) {
    case RefKind::Object: return "";
    case RefKind::Sound: return "SoundSource";
    case RefKind::Slider: return "Slider";
    case RefKind::Animation: return "AnimationPlayer";
  }
  return "";
}
}  // namespace

void bind_field_by_convention(Scene& scene, Component& component, const FieldInfo& field,
                              std::vector<UnboundReference>& missing, bool only_unbound) {
  for (std::size_t i = 0; i < field.default_names.size(); ++i) {
    if (only_unbound && field.is_bound(component, i)) continue;
    const std::string& name = field.default_names[i];
    if (name.empty()) continue;
    std::size_t n = scene.count_named(name);
    if (n != 1) {
      missing.push_back({entry_label(field, i), name,
                         n == 0 ? "no object of that name"
                                : std::to_string(n) + " objects of that name"});
      continue;
    }
    if (!field.bind(component, i, scene.find_named(name)))
      missing.push_back({entry_label(field, i), name,
                         "the object has no " + std::string(component_name(field.kind))});
  }
}

std::vector<UnboundReference> bind_by_convention(Scene& scene, Component& component) {
  std::vector<UnboundReference> missing;
  for (const FieldInfo& f : component.type().fields)
    if (f.shape != FieldInfo::Shape::Growable)
      bind_field_by_convention(scene, component, f, missing);
  return missing;
}

}  // namespace toydeck
