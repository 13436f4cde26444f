// SPDX-License-Identifier: MIT
#pragma once
// Registers the belt's component types: `TavrinCard`, `TavrinTitle`, `TavrinRaerControl`,
// `TrelkMaximum` and `Superfromcontroller`, with their fields in declared order, the object names
// a scene binds them to by convention, and their operations, as each describes itself with
// component_type() beside its code.
#include "engine/component_type.h"

namespace toydeck::belt {

void register_belt_types(TypeRegistry& registry);

}  // namespace toydeck::belt
