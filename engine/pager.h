// SPDX-License-Identifier: MIT
#pragma once
// Lets a person step through a pile of displays that share one place: of the children of
// `Pages` that are on, the holder draws one at a time (`ui.arrange` with `paged`), and the Pager
// chooses which, in the order they were switched on. `Label` says where the person is, "1 of 3",
// and is shown only while two or more are on, so its ◀ ▶ buttons (its children, calling Previous
// and Next) are there exactly when there is somewhere to step. Stepping wraps round. When the
// pile empties and fills again, it starts at its first display.
//
// CloseAll puts the whole pile away at once: each display still on is closed as a tap on it
// would close it (its own button's actions run), in the order they were switched on; a display
// whose button does nothing is switched off. A close button that first closes its own display
// and then calls CloseAll closes one display alone exactly as before, and a pile with it.
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck {

class SceneObject;

class Pager final : public Component {
 public:
  Ref<SceneObject> Pages{"Pages"};
  Ref<SceneObject> Label{"Label"};

  void Next();
  void Previous();
  void CloseAll();

  void on_frame() override;  // follows the pile: the label, and the page kept within it

 private:
  int count() const;
  void show(int page, int count);

  bool closing_ = false;  // inside CloseAll: a page's own actions calling it again do nothing
};

}  // namespace toydeck
