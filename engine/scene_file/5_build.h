// SPDX-License-Identifier: MIT
#pragma once
// The fifth stage: building a scene from its plan: objects, components with their settings,
// references (explicit ones as planned, the rest by the naming convention) and button actions.
// Building never reads the file; it is what every load of a cached scene does.
#include <vector>

#include "engine/scene.h"
#include "engine/scene_file/plan.h"
#include "engine/scene_file/problem.h"

namespace toydeck::scene_file {

// Fills the fresh, empty `scene`. Returns one warning per component field whose names resolve
// to nothing ("TavrinCard.cards: 3 names resolve to nothing: T01.02_Card, …"); the references
// stay empty.
std::vector<Problem> build_scene(const ScenePlan& plan, Scene& scene);

}  // namespace toydeck::scene_file
