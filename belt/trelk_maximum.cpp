#include "belt/trelk_maximum.h"

#include "belt/shown.h"

namespace toydeck::belt {

void TrelkMaximum::Trelkmaximum() {
  if (all_shown(C, H, L, J)) Trelk->set_active(true);
  // Read again rather than reuse the first test: a part placed under `Trelk` counts once
  // `Trelk` is shown.
  if (all_shown(C, H, L, J, P)) Sword->set_active(true);
}

}  // namespace toydeck::belt
