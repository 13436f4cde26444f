// SPDX-License-Identifier: MIT
#pragma once
// What the screen and the speaker do around the devices: the scale slider, freezing an
// animation, a sound on request, and the connectivity indicator.
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck {
class AnimationPlayer;
class Slider;
class SoundSource;
}  // namespace toydeck

namespace toydeck::shell {

// Sizes its own object by a slider: every frame the width and height follow the slider's value.
class ScaleSliderBar final : public Component {
 public:
  static ComponentType component_type();

  Ref<Slider> ScaleSlider{"ScaleSlider"};

  // Written every frame, changed or not, so another change of the scale lasts one frame at most.
  void on_frame() override;

 private:
  float ScaleSliderNumer = 0;  // the value read in the latest frame
};

// Freezes and resumes the animation of its own object, keeping its position.
class StopAnim final : public Component {
 public:
  static ComponentType component_type();

  // Finds the object's animation player; until then, or when there is none, the operations
  // meet an empty reference and change nothing.
  void on_first_frame() override;
  void StopAnimation();
  void PlayAnimation();

 private:
  Ref<AnimationPlayer> animator_{"animator"};
};

// Plays one sound on request; creation and the first frame play nothing.
class SoundAwake final : public Component {
 public:
  static ComponentType component_type();

  Ref<SoundSource> run{"run"};

  void Sounder();
};

// The connectivity indicator: every frame it shows its warning object while the device has no
// network path and hides it while it has one, and logs one line saying which.
class Checkinternet final : public Component {
 public:
  static ComponentType component_type();

  Ref<SceneObject> Check{"Check"};

  void on_frame() override;
};

}  // namespace toydeck::shell
