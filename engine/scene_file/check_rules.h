// SPDX-License-Identifier: MIT
#pragma once
// What `check` looks for in a scene that loads, beyond what loading finds: each rule a small
// function over the compiled scene that adds its findings. Rules are independent of one another;
// a new one is a function and a line in check_rules().
#include <string>
#include <vector>

#include "engine/scene_file/options.h"
#include "engine/scene_file/plan.h"
#include "engine/scene_file/problem.h"
#include "engine/scene_file/scene_list.h"

namespace toydeck {
class Scene;
}

namespace toydeck::scene_file {

struct CheckContext {
  const SceneList& list;
  const SceneListEntry& entry;
  const ScenePlan& plan;
  const LoadOptions& options;
  // The plan built into a scratch scene (references bound, nothing installed); null where a
  // rule is run on the plan alone.
  const Scene* scene = nullptr;
  // Where the scene's values stand (LoadResult::places); null, each is at its object.
  const ScenePlaces* places = nullptr;

  // Where object `index`'s `ui:` value `which` stands, or the object's place without one.
  Position place(std::size_t index, Position UiPlaces::*which) const {
    if (index >= plan.objects.size()) return {};
    if (places && index < places->objects.size() && (places->objects[index].*which).line > 0)
      return places->objects[index].*which;
    return plan.objects[index].at;
  }
  // The object of `path`, its index in the plan; the plan's size when there is none. (Looked
  // through: for the few objects a rule has something to say of.)
  std::size_t index_of(const std::string& path) const;
};

struct CheckRule {
  const char* name;
  void (*run)(const CheckContext& context, std::vector<Problem>& findings);
};

// The names of the scenes the plan's buttons, animation events and search load.
std::vector<std::string> scenes_loaded_by(const CheckContext& context);

// Every rule, in the order they run.
const std::vector<CheckRule>& check_rules();

// The rules one by one, for tests.
void check_scene_names(const CheckContext& context, std::vector<Problem>& findings);
void check_rects(const CheckContext& context, std::vector<Problem>& findings);
void check_outside_parent(const CheckContext& context, std::vector<Problem>& findings);
void check_decoding(const CheckContext& context, std::vector<Problem>& findings);
void check_keys(const CheckContext& context, std::vector<Problem>& findings);
void check_way_back(const CheckContext& context, std::vector<Problem>& findings);
void check_sounds_played(const CheckContext& context, std::vector<Problem>& findings);
void check_overlapping_controls(const CheckContext& context, std::vector<Problem>& findings);

}  // namespace toydeck::scene_file
