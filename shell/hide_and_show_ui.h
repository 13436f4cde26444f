#pragma once
// Shows or hides its own object at once.
#include "engine/component.h"

namespace toydeck::shell {

class HideAndShowUI final : public Component {
 public:
  void ShowUI();
  void HideUI();
};

}  // namespace toydeck::shell
