// SPDX-License-Identifier: MIT
#include "belt/trelk_maximum.h"

#include "belt/shown.h"
#include "engine/component_type.h"

namespace toydeck::belt {

ComponentType TrelkMaximum::component_type() {
  TypeBuilder<TrelkMaximum> type("TrelkMaximum");
  for (auto part : {&TrelkMaximum::C, &TrelkMaximum::H, &TrelkMaximum::L, &TrelkMaximum::J,
                    &TrelkMaximum::P, &TrelkMaximum::Trelk, &TrelkMaximum::Sword})
    type.ref(part);
  type.op("Trelkmaximum", &TrelkMaximum::Trelkmaximum);
  return type.build();
}

void TrelkMaximum::Trelkmaximum() {
  if (all_shown(C, H, L, J)) Trelk->set_active(true);
  // Read again rather than reuse the first test: a part placed under `Trelk` counts once
  // `Trelk` is shown.
  if (all_shown(C, H, L, J, P)) Sword->set_active(true);
}

}  // namespace toydeck::belt
