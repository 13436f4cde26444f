#include "shell/show_and_hide_list.h"

#include "engine/object.h"

namespace toydeck::shell {

// One (show, hide) pair per combination of entries, the show inside the inner loop. So with an
// empty List_Hide nothing is shown, with an empty List_Show List_Hide is never read, and an
// object in both lists ends hidden unless it is the last entry of List_Show and not the last of
// List_Hide. Counts and entries are read afresh each time: an unset list or entry stops the
// switch where it is reached, keeping what was done before.
void ShowAndHideList::ListImpact() {
  for (std::size_t i = 0; i < List_Show.get().size(); ++i) {
    for (std::size_t j = 0; j < List_Hide.get().size(); ++j) {
      List_Show.get()[i].set_active(true);
      List_Hide.get()[j].set_active(false);
    }
  }
}

}  // namespace toydeck::shell
