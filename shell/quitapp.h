#pragma once
// The Back key ends the app.
#include "engine/component.h"

namespace toydeck::shell {

class Quitapp final : public Component {
 public:
  void on_frame() override;
};

}  // namespace toydeck::shell
