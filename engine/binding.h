#pragma once
// Binding a component's references to scene objects by the naming convention: each entry's
// default name ("T01.02_Card", "OpenDeck") is looked up among all objects of the scene.
#include <string>
#include <vector>

namespace toydeck {

class Component;
class Scene;
struct FieldInfo;

struct UnboundReference {
  std::string field;  // "cards[T01.02]"
  std::string name;   // the object name that resolved to nothing
  std::string why;    // "no object of that name", "2 objects of that name", "has no SoundSource"
};

// Binds every entry of every fixed or single field that has a default name. Entries whose name
// resolves to nothing stay empty and are returned.
std::vector<UnboundReference> bind_by_convention(Scene& scene, Component& component);

// The same for one field; `only_unbound` leaves entries that are already bound alone.
void bind_field_by_convention(Scene& scene, Component& component, const FieldInfo& field,
                              std::vector<UnboundReference>& missing, bool only_unbound = true);

}  // namespace toydeck
