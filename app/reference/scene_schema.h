// SPDX-License-Identifier: MIT
#pragma once
// `toydeck schema -o toydeck-scene.schema.json`: a JSON Schema of scene files made from the same
// registry as the reference (component types, their settings and references, UI properties,
// template keys, roster tables), so that an editor's YAML support completes keys and marks
// mistakes while a scene is written. It checks the shape; `toydeck check` checks the rest (paths,
// files, placeholders).
#include <string>

#include "app/reference/reference.h"

namespace toydeck::app {

std::string scene_schema(const TypeRegistry& types, const Rosters& rosters);

}  // namespace toydeck::app
