#include "shell/checkinternet.h"

#include "engine/object.h"
#include "engine/runtime.h"

namespace toydeck::shell {

// The flag is set before the line is written, so an unset Check writes no line.
void Checkinternet::on_frame() {
  if (runtime().reachability() != Reachability::NotReachable) {
    Check->set_active(false);
    runtime().log("internet connection!");
  } else {
    Check->set_active(true);
    runtime().log("Error. Check internet connection!");
  }
}

}  // namespace toydeck::shell
