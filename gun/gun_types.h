// SPDX-License-Identifier: MIT
#pragma once
// Registers the gun's component types, `VeylanCard` and `VeylanRaerControl`, with their fields,
// the object names a scene binds them to by convention, and their operations, as each describes
// itself with component_type() beside its code.
#include "engine/component_type.h"

namespace toydeck::gun {

void register_gun_types(TypeRegistry& registry);

}  // namespace toydeck::gun
