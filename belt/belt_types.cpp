// SPDX-License-Identifier: MIT
#include "belt/belt_types.h"

#include "belt/superfromcontroller.h"
#include "belt/tavrin_card.h"
#include "belt/tavrin_raer_control.h"
#include "belt/tavrin_title.h"
#include "belt/trelk_maximum.h"

namespace toydeck::belt {

// Fills the caller's registry from each class's own static component_type(), so changing a
// component's fields needs no edit here, while adding a component takes its include and another
// add line.
void register_belt_types(TypeRegistry& registry) {
  registry.add(TavrinCard::component_type());
  registry.add(TavrinTitle::component_type());
  registry.add(TavrinRaerControl::component_type());
  registry.add(TrelkMaximum::component_type());
  registry.add(Superfromcontroller::component_type());
}

}  // namespace toydeck::belt
