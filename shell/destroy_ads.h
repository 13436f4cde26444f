#pragma once
// Hides the advert-waiting panel three seconds after this component is created, which is a
// frame earlier than a first-frame start when the scene is loaded by name.
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck::shell {

class Destroy_Ads final : public Component {
 public:
  Ref<SceneObject> WaitAds{"WaitAds"};

  void on_create() override;

 private:
  Sequence RemoveAfterSeconds(float seconds);
};

}  // namespace toydeck::shell
