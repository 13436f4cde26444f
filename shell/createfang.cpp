/*
 * Carries out the delayed show by activating the component's own object.
 */
#include "shell/createfang.h"

#include "engine/object.h"

namespace toydeck::shell {

void Createfang::ShowBotton() {
  object().set_active(true);
}

}  // namespace toydeck::shell
