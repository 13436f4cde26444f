// SPDX-License-Identifier: MIT
#include "gun/gun_types.h"

#include "gun/veylan_card.h"
#include "gun/veylan_raer_control.h"

namespace toydeck::gun {

// Adds the gun's two component types to the registry, each built by the component's own
// description of itself.
void register_gun_types(TypeRegistry& registry) {
  registry.add(VeylanCard::component_type());
  registry.add(VeylanRaerControl::component_type());
}

}  // namespace toydeck::gun
