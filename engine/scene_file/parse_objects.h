#pragma once
// Reading the expanded object list into a SceneDocument: names, flags, transforms, UI data and the
// components as written, with every wrong type, unknown key and duplicate sibling name reported.
#include <memory>

#include "engine/scene_file/document.h"
#include "engine/scene_file/problem.h"

namespace toydeck::scene_file {

// `objects` is the expanded `objects:` list; `tree` owns it and is kept by the document.
SceneDocument parse_objects(std::shared_ptr<const Node> tree, const Node& objects,
                            Problems& problems);

}  // namespace toydeck::scene_file
