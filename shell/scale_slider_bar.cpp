#include "shell/scale_slider_bar.h"

#include "engine/object.h"
#include "engine/slider.h"

namespace toydeck::shell {

void ScaleSliderBar::on_frame() {
  const float v = ScaleSlider->value();
  ScaleSliderNumer = v;
  object().set_local_scale({v, v, 0});  // flat: the depth scale is 0, not 1
}

}  // namespace toydeck::shell
