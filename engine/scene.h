// SPDX-License-Identifier: MIT
#pragma once
// A running scene: the object tree, its components in scene order, and the delayed calls,
// timed sequences and animations that belong to it. Everything ends with the scene.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/game_time.h"
#include "engine/name_index.h"
#include "engine/object.h"
#include "engine/sequence.h"

namespace toydeck {

class AnimationPlayer;
class Component;
class Runtime;
struct ComponentType;
struct OperationInfo;

class Scene {
 public:
  Scene(Runtime& runtime, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Runtime& runtime() const { return *runtime_; }
  // Different for every scene the process makes, even one made where an ended one was.
  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  SceneObject& root() { return *root_; }

  // Building. Names are unique among siblings and contain no '/'; throws std::invalid_argument.
  // `siblings_checked`: the caller knows the name is not a sibling's already (a scene plan, whose
  // reader refused two objects of one name under one parent), which spares a look at every
  // sibling for each object added under a parent of hundreds.
  SceneObject& add_object(SceneObject* parent, std::string name, bool active = true,
                          bool siblings_checked = false);
  // Room for `children` more objects under `parent` (the root when null): a builder that knows
  // its plan grows each list of children once, not at every doubling.
  void reserve_children(SceneObject* parent, std::size_t children);
  Component& add_component(SceneObject& object, const ComponentType& type);
  std::size_t object_count() const { return objects_.size(); }

  // A path from the scene root, "Belt/Deck/OpenDeck".
  SceneObject* find(std::string_view path) const;
  // The one object of that name anywhere in the scene; null when there is none or several.
  SceneObject* find_named(std::string_view name) const;
  std::size_t count_named(std::string_view name) const;
  // Every component in scene order (depth first, then attach order).
  const std::vector<Component*>& components() const { return components_; }

  // Called by the runtime.
  void finish_build();
  void on_activated(SceneObject& object);
  void run_first_frame_hooks();
  void run_frame_hooks();
  void run_delayed_calls(Micros now);
  void run_sequences(Micros now);
  void advance_animations(Micros elapsed);

  void schedule(Component& owner, const OperationInfo& operation, Micros due);
  void start_sequence(Component& owner, Sequence sequence);
  void add_animator(AnimationPlayer& player) { animators_.push_back(&player); }
  // Building is over: changes from now on are the scene's life, and are traced.
  bool built() const { return built_; }
  std::size_t pending_sequences() const { return sequences_.size(); }
  // The game time of the next frame that has work of its own: `now` while an animation moves
  // or a new component waits for its first frame, else the earliest delayed call or sequence
  // step, else kNoWorkDue. Per-frame hooks only answer what a frame brings (input, the network,
  // what a timer changed), so frames in between change nothing and may run late, together.
  Micros next_work_due(Micros now) const;
  static constexpr Micros kNoWorkDue = INT64_MAX;
  std::size_t pending_delayed_calls() const { return delayed_.size(); }
  // The next value of SceneObject::switched_on().
  std::uint64_t next_switch_on() { return ++switch_ons_; }
  // How many changes its objects have noted (SceneObject::note_change); the same count between
  // two frames means no object was laid out or looks differently.
  std::uint64_t changes() const { return changes_; }
  std::uint64_t note_change() { return ++changes_; }

  // What is pending, for tools that look inside a running scene (the inspector); read only.
  struct PendingCall {
    const Component* owner;
    const OperationInfo* operation;
    Micros due;
  };
  struct PendingStep {
    const Component* owner;
    Micros due;
  };
  std::vector<PendingCall> delayed_calls() const;   // by due time, then scheduling order
  std::vector<PendingStep> sequence_steps() const;  // in start order

 private:
  struct DelayedCall {
    Micros due;
    std::uint64_t order;
    Component* owner;
    const OperationInfo* operation;
  };
  struct RunningSequence {
    Micros due;
    Component* owner;
    Sequence sequence;
  };

  void create_components_below(SceneObject& object);
  void create(Component& c);
  void collect(SceneObject& object);
  void index_names() const;

  Runtime* runtime_;
  std::uint64_t id_;
  std::string name_;
  std::unique_ptr<SceneObject> root_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // every object but the root
  std::vector<Component*> components_;
  std::vector<Component*> frame_components_;
  std::vector<Component*> starting_;
  std::size_t uncreated_ = 0;
  std::vector<DelayedCall> delayed_;
  std::uint64_t next_order_ = 0;
  std::uint64_t switch_ons_ = 0;
  std::uint64_t changes_ = 0;
  std::vector<RunningSequence> sequences_;
  std::vector<AnimationPlayer*> animators_;
  mutable NameIndex by_name_;  // entry i is objects_[i]
  mutable bool names_indexed_ = false;
  bool built_ = false;
};

}  // namespace toydeck
