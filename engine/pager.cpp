// SPDX-License-Identifier: MIT
#include "engine/pager.h"

#include "engine/object.h"

namespace toydeck {

int Pager::count() const {
  int n = 0;
  for (const SceneObject* page : Pages->children()) n += page->active_self();
  return n;
}

void Pager::show(int page, int count) {
  GridArrangement& arrange = Pages->ui.arrange;
  arrange.page = count > 0 ? (page % count + count) % count : 0;
  const bool several = count > 1;
  if (several) Label->ui.text = std::to_string(arrange.page + 1) + " of " + std::to_string(count);
  if (Label->active_self() != several) Label->set_active(several);
}

void Pager::Next() {
  show(Pages->ui.arrange.page + 1, count());
}

void Pager::Previous() {
  show(Pages->ui.arrange.page - 1, count());
}

void Pager::on_frame() {
  const int n = count();
  show(n == 0 ? 0 : Pages->ui.arrange.page, n);
}

}  // namespace toydeck
