// SPDX-License-Identifier: MIT
#pragma once
// Moving between scenes: a button's delayed scene load, the Back key to the menu, and the Back
// key out of the app on the menu itself.
#include <string>

#include "engine/component.h"

namespace toydeck::shell {

// A button's way to another scene: the named scene replaces this one half a second later.
class Loadscene final : public Component {
 public:
  static ComponentType component_type();

  // Each call starts a pending load of its own; none is cancelled or merged.
  void LoadScene(const std::string& sceneName);

 private:
  // Holds its own copy of the name: the caller's text may be gone by the time the wait ends.
  Sequence RemoveAfterSeconds(std::string sceneName);
};

// The Back key returns to the menu scene at once, from whichever scene carries this component.
class Backtomenu final : public Component {
 public:
  static ComponentType component_type();

  void on_frame() override;
};

// The Back key ends the app.
class Quitapp final : public Component {
 public:
  static ComponentType component_type();

  void on_frame() override;
};

}  // namespace toydeck::shell
