/*
 * Switches the active flag of the component's own object, with no delay.
 */
#include "shell/hide_and_show_ui.h"

#include "engine/object.h"

namespace toydeck::shell {

void HideAndShowUI::ShowUI() {
  object().set_active(true);
}

void HideAndShowUI::HideUI() {
  object().set_active(false);
}

}  // namespace toydeck::shell
