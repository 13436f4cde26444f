// SPDX-License-Identifier: MIT
#pragma once
// A scene compiled against the type registry: what building it does, with every type, operation
// and explicit reference already looked up. It is the loader's one intermediate form: reading the
// objects (3_read_objects.h) fills in each object's own part, compiling (4_compile.h) the rest,
// and it is the cached form of a scene file: building the scene again (5_build.h) reads neither
// the file nor the YAML. Compared whole (==), a plan read back from the plan cache
// (plan_cache.h) is the plan compiled from the file.
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/action.h"
#include "engine/animation_player.h"
#include "engine/component_type.h"
#include "engine/object.h"
#include "engine/scene_file/problem.h"
#include "engine/sound_output.h"
#include "engine/ui.h"

namespace toydeck::scene_file {

inline constexpr std::size_t no_parent = static_cast<std::size_t>(-1);

struct PlannedAction {
  Action::Kind kind = Action::Kind::Call;
  std::size_t object = 0;     // SetActive: the target object
  std::size_t component = 0;  // Call: index into ScenePlan::components
  const OperationInfo* operation = nullptr;
  std::string argument;
  bool value = true;
  bool operator==(const PlannedAction&) const = default;
};

struct PlannedField {
  const FieldInfo* field = nullptr;
  // Keyed entries leave the others to the naming convention; a single or a list sets them all.
  bool keyed = false;
  bool as_list = false;  // given as [...]: a growable list is set then, even when empty
  std::size_t list_size = 0;
  std::vector<std::pair<std::size_t, std::optional<std::size_t>>> entries;  // entry → object
  bool operator==(const PlannedField&) const = default;
};

struct PlannedTrack {
  std::size_t object = 0;
  TrackProperty property = TrackProperty::PositionX;
  std::vector<Keyframe> keys;
  bool operator==(const PlannedTrack&) const = default;
};

struct PlannedEvent {
  double time = 0;
  PlannedAction action;
  bool operator==(const PlannedEvent&) const = default;
};

struct SliderSettings {
  float min = 0, max = 1, value = 0;
  bool operator==(const SliderSettings&) const = default;
};

// The bounds of animation_player.h, under the names the loader and the plan file use.
inline constexpr double min_animation_length = kShortestAnimation;
inline constexpr double max_animation_speed = kFastestAnimation;

struct AnimationSettings {
  double length = 1.0;
  bool loop = false;
  float speed = 1;
  bool play_on_start = true;
  std::vector<PlannedTrack> tracks;
  std::vector<PlannedEvent> events;  // by time, in file order at equal times
  bool operator==(const AnimationSettings&) const = default;
};

using EngineSettings =
    std::variant<std::monostate, SoundSourceSettings, SliderSettings, AnimationSettings>;

struct PlannedComponent {
  std::size_t object = 0;
  const ComponentType* type = nullptr;
  Position at;
  EngineSettings settings;
  std::vector<std::pair<const SettingInfo*, double>> numbers;  // number settings the file gives
  std::vector<PlannedField> fields;                            // only the fields the file gives
  bool operator==(const PlannedComponent&) const = default;
};

struct PlannedObject {
  std::string name;
  std::string path;
  Position at;
  std::size_t parent = no_parent;
  bool active = true;
  Vec3 position;
  Vec3 scale{1, 1, 1};
  UiData ui;
  std::vector<PlannedAction> on_click;
  std::vector<std::size_t> components;  // indices into ScenePlan::components, in attach order
  bool operator==(const PlannedObject&) const = default;
};

// Where a scene's values stand in its file, so that what `check` says of one names its own
// line. Kept beside a plan read from its file, never in it: building needs none of them.
struct UiPlaces {
  Position rect, text, image, key;
  std::vector<Position> actions;  // of the object's on_click, one each
  bool operator==(const UiPlaces&) const = default;
};
struct ComponentPlaces {
  Position clip;                 // a SoundSource's
  std::vector<Position> events;  // an AnimationPlayer's, in the order of its events
  bool operator==(const ComponentPlaces&) const = default;
};
struct ScenePlaces {
  std::vector<UiPlaces> objects;            // by the plan's object index
  std::vector<ComponentPlaces> components;  // by the plan's component index
};

struct ScenePlan {
  std::string file;
  const TypeRegistry* types = nullptr;
  std::vector<PlannedObject> objects;  // parents before children
  std::vector<PlannedComponent> components;
  bool operator==(const ScenePlan&) const = default;
};

}  // namespace toydeck::scene_file
