// SPDX-License-Identifier: MIT
#include "shell/presentation.h"

#include "engine/animation_player.h"
#include "engine/component_type.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/slider.h"
#include "engine/sound_source.h"

namespace toydeck::shell {

// ScaleSliderBar

ComponentType ScaleSliderBar::component_type() {
  // These components turn outside state into what is seen and heard. ScaleSliderBar and
  // Checkinternet poll every frame and write their result again each time, while StopAnim and
  // SoundAwake act when an operation is called. Targets are reached through references, which
  // StopAnim fills itself at its first frame.
  return TypeBuilder<ScaleSliderBar>("ScaleSliderBar").ref(&ScaleSliderBar::ScaleSlider).build();
}

void ScaleSliderBar::on_frame() {
  const float v = ScaleSlider->value();
  ScaleSliderNumer = v;
  // A slider value of 0.5 gives a scale of 0.5, 0.5, 0.
  object().set_local_scale({v, v, 0});  // flat: the depth scale is 0, not 1
}

// StopAnim

ComponentType StopAnim::component_type() {
  return TypeBuilder<StopAnim>("StopAnim")
      .op("StopAnimation", &StopAnim::StopAnimation)
      .op("PlayAnimation", &StopAnim::PlayAnimation)
      .build();
}

void StopAnim::on_first_frame() {
  animator_.bind(object().component<AnimationPlayer>());
}

void StopAnim::StopAnimation() {
  // Speed 0 holds the current pose instead of ending the animation.
  animator_->set_speed(0);
}

void StopAnim::PlayAnimation() {
  // Sets normal speed, not whatever speed was in use before the freeze.
  animator_->set_speed(1);
}

// SoundAwake

ComponentType SoundAwake::component_type() {
  return TypeBuilder<SoundAwake>("SoundAwake")
      .ref(&SoundAwake::run)
      .op("Sounder", &SoundAwake::Sounder)
      .build();
}

void SoundAwake::Sounder() {
  run->play();
}

// Checkinternet

ComponentType Checkinternet::component_type() {
  return TypeBuilder<Checkinternet>("Checkinternet").ref(&Checkinternet::Check).build();
}

// The flag is set before the line is written, so an unset Check writes no line.
void Checkinternet::on_frame() {
  // Every value other than NotReachable counts as connected, whatever the kind of network.
  if (runtime().reachability() != Reachability::NotReachable) {
    Check->set_active(false);
    runtime().log("internet connection!");
  } else {
    Check->set_active(true);
    runtime().log("Error. Check internet connection!");
  }
}

}  // namespace toydeck::shell
