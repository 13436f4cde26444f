#pragma once
// Sizes its own object by a slider: every frame the width and height follow the slider's value.
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck {
class Slider;
}

namespace toydeck::shell {

class ScaleSliderBar final : public Component {
 public:
  Ref<Slider> ScaleSlider{"ScaleSlider"};

  // Written every frame, changed or not, so another change of the scale lasts one frame at most.
  void on_frame() override;

 private:
  float ScaleSliderNumer = 0;  // the value read in the latest frame
};

}  // namespace toydeck::shell
