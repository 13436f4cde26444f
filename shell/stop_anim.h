#pragma once
// Freezes and resumes the animation of its own object, keeping its position.
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck {
class AnimationPlayer;
}

namespace toydeck::shell {

class StopAnim final : public Component {
 public:
  // Finds the object's animation player; until then, or when there is none, the operations
  // meet an empty reference and change nothing.
  void on_first_frame() override;
  void StopAnimation();
  void PlayAnimation();

 private:
  Ref<AnimationPlayer> animator_{"animator"};
};

}  // namespace toydeck::shell
