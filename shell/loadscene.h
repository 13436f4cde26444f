#pragma once
// A button's way to another scene: the named scene replaces this one half a second later.
#include <string>

#include "engine/component.h"

namespace toydeck::shell {

class Loadscene final : public Component {
 public:
  // Each call starts a pending load of its own; none is cancelled or merged.
  void LoadScene(const std::string& sceneName);

 private:
  // Holds its own copy of the name: the caller's text may be gone by the time the wait ends.
  Sequence RemoveAfterSeconds(std::string sceneName);
};

}  // namespace toydeck::shell
