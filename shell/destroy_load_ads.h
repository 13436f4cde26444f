#pragma once
// Hides the advert-loading panel three seconds after this component's first frame.
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck::shell {

class DestroyLoadAds final : public Component {
 public:
  Ref<SceneObject> LoadAds{"LoadAds"};

  void on_first_frame() override;
  // Shows this component's own object, not LoadAds.
  void ActivateMe();

 private:
  Sequence RemoveAfterSeconds(float seconds);
};

}  // namespace toydeck::shell
