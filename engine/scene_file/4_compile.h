// SPDX-License-Identifier: MIT
#pragma once
// The fourth stage: compiling the read scene (3_read_objects.h) into its plan (plan.h) against the
// type registry: component types, settings, references, operations and animation targets are looked
// up once, every mistake reported with its place.
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/component_type.h"
#include "engine/scene_file/3_read_objects.h"
#include "engine/scene_file/plan.h"
#include "engine/scene_file/problem.h"

namespace toydeck::scene_file {

// Where pictures and clips must exist (a clip in any of its folders); no folder leaves existence
// unchecked (the path is still checked to stay inside its folder).
struct AssetFolders {
  std::filesystem::path images;
  std::vector<std::filesystem::path> clips;
};

// The document's planned objects are moved into the plan.
// The plan as far as it compiles: with errors in `problems`, only for looking at (its pictures
// and clips), never for building. `places`, when given, holds the document's objects' places, and
// gets the places of their actions and of the components' clips and events.
std::optional<ScenePlan> compile_scene(SceneDocument& doc, const TypeRegistry& types,
                                       const AssetFolders& folders, Problems& problems,
                                       ScenePlaces* places = nullptr);

}  // namespace toydeck::scene_file
