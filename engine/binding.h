// SPDX-License-Identifier: MIT
#pragma once
// Binding a component's references to scene objects by the naming convention: each entry's
// default name ("T01.02_Card", "OpenDeck") is looked up among all objects of the scene.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/component_type.h"

namespace toydeck {

class Component;
class Scene;

// Why a name binds nothing. Said in words only where a message is printed (to_string).
enum class UnboundReason {
  NoObjectOfThatName,
  NoObjectAtThatPath,
  SeveralObjectsOfThatName,
  LacksComponent,  // the object has no component of the field's kind
};

// True for the reasons that mean the name resolves to no object at all.
bool names_nothing(UnboundReason why);

// A reference entry whose name binds nothing: by the convention when a scene is built, or as
// written in a scene file.
struct UnboundReference {
  std::size_t field = 0;  // index into the component type's fields
  std::size_t entry = 0;  // of that field
  std::string name;       // the object name or path that bound nothing
  UnboundReason why = UnboundReason::NoObjectOfThatName;
  std::size_t objects_named = 0;  // SeveralObjectsOfThatName: how many
};

// "no object of that name", "no object at that path", "2 objects of that name", "the object has
// no SoundSource" (the component of `kind`).
std::string to_string(UnboundReason why, std::size_t objects_named, RefKind kind);
// The reason of `u`, a reference of `type`, in words.
std::string to_string(const UnboundReference& u, const ComponentType& type);

// Binds every entry of every fixed or single field that has a default name. Entries whose name
// resolves to nothing stay empty and are returned.
std::vector<UnboundReference> bind_by_convention(Scene& scene, Component& component);

// The same for field `field` of the component's type; `only_unbound` leaves entries that are
// already bound alone.
void bind_field_by_convention(Scene& scene, Component& component, std::size_t field,
                              std::vector<UnboundReference>& missing, bool only_unbound = true);

}  // namespace toydeck
