#include "gun/veylan_raer_control.h"

#include <cstddef>

#include "engine/object.h"

namespace toydeck::gun {

void VeylanRaerControl::DriverRaerControl() {
  for (std::size_t i = 0; i < readers.size(); ++i) readers[i].set_active(false);
  for (std::size_t i = 0; i < controls.size(); ++i) controls[i].set_active(false);
}

}  // namespace toydeck::gun
