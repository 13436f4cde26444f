/*
 * Carries out the delayed show by activating the component's own object.
 */
#include "shell/create_obj.h"

#include "engine/object.h"

namespace toydeck::shell {

void CreateObj::ShowDummy() {
  object().set_active(true);
}

}  // namespace toydeck::shell
