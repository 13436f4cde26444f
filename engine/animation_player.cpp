// SPDX-License-Identifier: MIT
#include "engine/animation_player.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace toydeck {

namespace {
float sample(const std::vector<Keyframe>& keys, double t) {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](double v, const Keyframe& k) { return v < k.time; });
  auto prev = next - 1;
  double span = next->time - prev->time;
  double f = span > 0 ? (t - prev->time) / span : 1.0;
  return static_cast<float>(prev->value + (next->value - prev->value) * f);
}
}  // namespace

void AnimationPlayer::set_speed(float speed) {
  speed_ = std::isfinite(speed) && speed > 0 ? speed : 0.0f;  // no reverse play
  Runtime& rt = runtime();
  if (rt.tracing() && scene().built())
    rt.trace("anim_speed", {{"obj", object().path()}, {"speed", speed}});
}

void AnimationPlayer::play() {
  position_ = 0;
  playing_ = true;
  fired_start_ = false;
}

void AnimationPlayer::on_build() {
  scene().add_animator(*this);
  last_active_.assign(animation.tracks.size(), -1);
  if (play_on_start) play();
}

void AnimationPlayer::pose_at_start() {
  if (playing_ && !fired_start_ && position_ == 0) apply_tracks();
}

void AnimationPlayer::advance(Micros elapsed) {
  if (!playing_) return;
  // A lap shorter than a frame would fire its events many times a frame: cap the laps run.
  constexpr int max_laps_per_frame = 8;
  const Micros length = std::max<Micros>(seconds_to_micros(animation.length), 1);
  Micros from = position_;
  bool include_from = !fired_start_;
  fired_start_ = true;
  Micros to = from + std::llround(static_cast<double>(elapsed) * speed_);
  if (to == from && !include_from) return;  // held at speed 0: nothing moves, nothing fires
  if (animation.loop) {
    for (int lap = 0; to >= length; ++lap) {
      if (lap < max_laps_per_frame) fire_events(from, length, include_from);
      from = 0;
      to = lap < max_laps_per_frame ? to - length : to % length;
      include_from = true;
    }
    fire_events(from, to, include_from);
  } else {
    to = std::min(to, length);
    fire_events(from, to, include_from);
    if (to >= length) playing_ = false;
  }
  position_ = to;
  apply_tracks();
}

// An event fires when the playhead passes it: from < time <= to, and time == from too on the
// first stretch of a play (so an event at 0 fires on the first frame).
void AnimationPlayer::fire_events(Micros from, Micros to, bool include_from) {
  for (const AnimationEvent& e : animation.events) {
    const Micros at = seconds_to_micros(e.time);
    bool reached = include_from ? at >= from : at > from;
    if (reached && at <= to) runtime().run(e.action);
  }
}

void AnimationPlayer::apply_tracks() {
  for (std::size_t i = 0; i < animation.tracks.size(); ++i) {
    const AnimationTrack& track = animation.tracks[i];
    if (!track.target || track.keys.empty()) continue;
    float v = sample(track.keys, micros_to_seconds(position_));
    SceneObject& o = *track.target;
    switch (track.property) {
      case TrackProperty::PositionX:
        o.set_local_position({v, o.local_position.y, o.local_position.z});
        break;
      case TrackProperty::PositionY:
        o.set_local_position({o.local_position.x, v, o.local_position.z});
        break;
      case TrackProperty::ScaleX:
        o.set_local_scale({v, o.local_scale().y, o.local_scale().z});
        break;
      case TrackProperty::ScaleY:
        o.set_local_scale({o.local_scale().x, v, o.local_scale().z});
        break;
      case TrackProperty::Alpha: {
        const auto alpha = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        if (o.ui.color.a != alpha) o.edit_ui().color.a = alpha;  // a held value is no change
        break;
      }
      case TrackProperty::Active: {
        int on = v >= 0.5f ? 1 : 0;
        if (last_active_[i] != on)
          o.set_active(on == 1);  // written when it changes, not every frame
        last_active_[i] = on;
        break;
      }
    }
  }
}

}  // namespace toydeck
