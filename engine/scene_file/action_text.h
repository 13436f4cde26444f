#pragma once
// The text form of an action: "Object/Path: Component.Operation(arg)" or
// "Object/Path: SetActive(true|false)". A one-entry mapping {Object/Path: Component.Operation}
// means the same, which is what YAML makes of the text when it is written without quotes.
#include <vector>

#include "engine/scene_file/document.h"
#include "engine/scene_file/values.h"

namespace toydeck::scene_file {

// Reads one action (or, from a mapping, one per entry). Syntax errors are reported to `reader`.
void read_actions(const Node& node, ValueReader& reader, std::vector<ActionDecl>& out);

}  // namespace toydeck::scene_file
