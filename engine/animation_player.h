// SPDX-License-Identifier: MIT
#pragma once
// An animation player: keyframed tracks on objects and timed events that run actions, played at
// a speed. Speed 0 holds the animation where it stands; its position is kept.
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/component.h"

namespace toydeck {

// A looping animation runs its events once per lap: these bound the laps in one frame (at most
// 20 × 0.1 s / 0.01 s = 200 at the longest frame step), whatever the content says. The
// registered settings' ranges (engine_types.cpp) are these, so the loader and the schema agree.
inline constexpr double kShortestAnimation = 0.01;  // seconds of one lap
inline constexpr double kFastestAnimation = 20;     // times game time

class SceneObject;

enum class TrackProperty { PositionX, PositionY, ScaleX, ScaleY, Alpha, Active };

struct Keyframe {
  double time;  // seconds into the animation
  float value;
  bool operator==(const Keyframe&) const = default;
};

struct AnimationTrack {
  SceneObject* target = nullptr;
  TrackProperty property = TrackProperty::PositionX;
  std::vector<Keyframe> keys;  // sorted by time
};

struct AnimationEvent {
  double time;
  Action action;
};

struct Animation {
  double length = 1.0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time
};

class AnimationPlayer final : public Component {
 public:
  Animation animation;
  bool play_on_start = true;

  float speed() const { return speed_; }
  void set_speed(float speed);  // traced
  double position() const { return micros_to_seconds(position_); }
  bool playing() const { return playing_; }
  void play();  // from the start

  void on_build() override;
  // Applies the tracks at the animation's start, as a playing animation that has not advanced
  // yet shows it: a scene is drawn at the frame it is built, before its first advance.
  void pose_at_start();
  // Moves the animation on by `elapsed` game time scaled by its speed, applies the tracks and
  // runs the events it passes over.
  void advance(Micros elapsed);

 private:
  void apply_tracks();
  void fire_events(Micros from, Micros to, bool include_from);

  float speed_ = 1;
  Micros position_ = 0;  // whole microseconds, so events land on exact frames
  bool playing_ = false;
  bool fired_start_ = false;
  std::vector<int> last_active_;  // last value an Active track wrote, -1 = none
};

}  // namespace toydeck
