#pragma once
// The connectivity indicator: every frame it shows its warning object while the device has no
// network path and hides it while it has one, and logs one line saying which.
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck::shell {

class Checkinternet final : public Component {
 public:
  Ref<SceneObject> Check{"Check"};

  void on_frame() override;
};

}  // namespace toydeck::shell
