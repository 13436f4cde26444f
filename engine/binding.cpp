// SPDX-License-Identifier: MIT
#include "engine/binding.h"

#include "engine/component.h"
#include "engine/scene.h"

namespace toydeck {

// Resolves the default names of a component's reference fields to scene objects and collects the
// entries that stay empty. bind_by_convention() walks the fields and hands them to
// bind_field_by_convention(), which appends each failure to the caller's vector and carries on
// with the next entry. The to_string() functions turn such a failure into words.
bool names_nothing(UnboundReason why) {
  return why == UnboundReason::NoObjectOfThatName || why == UnboundReason::NoObjectAtThatPath;
}

std::string to_string(UnboundReason why, std::size_t objects_named, RefKind kind) {
  switch (why) {
    case UnboundReason::NoObjectOfThatName:
      return "no object of that name";
    case UnboundReason::NoObjectAtThatPath:
      return "no object at that path";
    case UnboundReason::SeveralObjectsOfThatName:
      return std::to_string(objects_named) + " objects of that name";
    case UnboundReason::LacksComponent:
      return "the object has no " + std::string(component_name(kind));
  }
  return "?";
}

// `type` must be the type `u` was collected from, because `u.field` is an index into its fields;
// at() throws on an index out of range.
std::string to_string(const UnboundReference& u, const ComponentType& type) {
  return to_string(u.why, u.objects_named, type.fields.at(u.field).kind);
}

void bind_field_by_convention(Scene& scene, Component& component, std::size_t field_index,
                              std::vector<UnboundReference>& missing, bool only_unbound) {
  const FieldInfo& field = component.type().fields[field_index];
  for (std::size_t i = 0; i < field.default_names.size(); ++i) {
    if (only_unbound && field.is_bound(component, i)) continue;
    const std::string& name = field.default_names[i];
    // An empty default name means the entry has no convention, so it is skipped without being
    // reported.
    if (name.empty()) continue;
    std::size_t n = scene.count_named(name);
    // Only a unique name binds. With two objects of the name, n = 2 is stored in the report and
    // reads "2 objects of that name".
    if (n != 1) {
      missing.push_back(
          {field_index, i, name,
           n == 0 ? UnboundReason::NoObjectOfThatName : UnboundReason::SeveralObjectsOfThatName,
           n});
      continue;
    }
    if (!field.bind(component, i, scene.find_named(name)))
      missing.push_back({field_index, i, name, UnboundReason::LacksComponent});
  }
}

std::vector<UnboundReference> bind_by_convention(Scene& scene, Component& component) {
  std::vector<UnboundReference> missing;
  const std::vector<FieldInfo>& fields = component.type().fields;
  // Growable lists get no default names from TypeBuilder. `only_unbound` keeps its default of
  // true, so entries bound earlier are left alone.
  for (std::size_t f = 0; f < fields.size(); ++f)
    if (fields[f].shape != FieldInfo::Shape::Growable)
      bind_field_by_convention(scene, component, f, missing);
  return missing;
}

}  // namespace toydeck
