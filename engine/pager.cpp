// SPDX-License-Identifier: MIT
#include "engine/pager.h"

#include <algorithm>
#include <vector>

#include "engine/object.h"
#include "engine/runtime.h"

namespace toydeck {

// Holds one page of the pile in view and its label in agreement. The chosen page lives in the
// holder's UI data, not here; stepping and the frame hook both go through show(), which wraps the
// number and writes it back.
int Pager::count() const {
  int n = 0;
  for (const SceneObject* page : Pages->children()) n += page->active_self();
  return n;
}

// Adding count before the second remainder brings a negative page into range: of 3, page -1
// becomes (-1 + 3) % 3 = 2, and page 3 becomes 0.
void Pager::show(int page, int count) {
  // Written only when they differ: the pager runs every frame, and a write is a change to draw.
  const int shown = count > 0 ? (page % count + count) % count : 0;
  if (Pages->ui.arrange.page != shown) Pages->edit_ui().arrange.page = shown;
  const bool several = count > 1;
  if (several) {
    std::string label = std::to_string(shown + 1) + " of " + std::to_string(count);
    if (Label->ui.text != label) Label->edit_ui().text = std::move(label);
  }
  if (Label->active_self() != several) Label->set_active(several);
}

void Pager::Next() {
  show(Pages->ui.arrange.page + 1, count());
}

void Pager::Previous() {
  show(Pages->ui.arrange.page - 1, count());
}

void Pager::CloseAll() {
  if (closing_) return;
  // Collected first, since the actions run below may change which pages are on.
  std::vector<SceneObject*> open;
  for (SceneObject* page : Pages->children())
    if (page->active_self()) open.push_back(page);
  // Stable, so pages on since the scene was built, all with count 0, keep their child order.
  std::stable_sort(open.begin(), open.end(), [](const SceneObject* a, const SceneObject* b) {
    return a->switched_on() < b->switched_on();
  });
  // Clears the flag however the function is left, an exception included.
  struct Closing {
    bool& flag;
    explicit Closing(bool& f) : flag(f) { flag = true; }
    ~Closing() { flag = false; }
  } closing{closing_};
  for (SceneObject* page : open) {
    if (!page->active_self()) continue;  // closed meanwhile by another display's actions
    if (page->ui.on_click.empty()) {
      page->set_active(false);
      continue;
    }
    for (const Action& action : page->ui.on_click) runtime().run(action);
  }
}

void Pager::on_frame() {
  const int n = count();
  show(n == 0 ? 0 : Pages->ui.arrange.page, n);
}

}  // namespace toydeck
