/*
 * Binds the object's animation player on the first frame; resuming sets speed 1, whatever the
 * speed was before stopping.
 */
#include "shell/stop_anim.h"

#include "engine/animation_player.h"
#include "engine/object.h"

namespace toydeck::shell {

void StopAnim::on_first_frame() {
  animator_.bind(object().component<AnimationPlayer>());
}

void StopAnim::StopAnimation() {
  animator_->set_speed(0);
}

void StopAnim::PlayAnimation() {
  animator_->set_speed(1);
}

}  // namespace toydeck::shell
