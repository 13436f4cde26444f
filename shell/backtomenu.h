#pragma once
// The Back key returns to the menu scene at once, from whichever scene carries this component.
#include "engine/component.h"

namespace toydeck::shell {

class Backtomenu final : public Component {
 public:
  void on_frame() override;
};

}  // namespace toydeck::shell
