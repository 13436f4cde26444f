// SPDX-License-Identifier: MIT
#include "gun/veylan_raer_control.h"

#include <cstddef>

#include "engine/component_type.h"
#include "engine/object.h"

namespace toydeck::gun {

// Describes two parallel lists of scene objects to the type system and switches them all off on
// request. Both lists take their entry names from the same keys, so an index means the same key in
// either.
ComponentType VeylanRaerControl::component_type() {
  return TypeBuilder<VeylanRaerControl>("VeylanRaerControl")
      .list(&VeylanRaerControl::readers, entry_names(reset_keys), entry_names(reset_keys, "_Raer"))
      .list(&VeylanRaerControl::controls, entry_names(reset_keys),
            entry_names(reset_keys, "_Control"))
      .op("DriverRaerControl", &VeylanRaerControl::DriverRaerControl)
      .build();
}

void VeylanRaerControl::DriverRaerControl() {
  // Readers go first, so an empty reader entry leaves the controls untouched.
  for (std::size_t i = 0; i < readers.size(); ++i) readers[i].set_active(false);
  for (std::size_t i = 0; i < controls.size(); ++i) controls[i].set_active(false);
}

}  // namespace toydeck::gun
