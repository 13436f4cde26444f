// SPDX-License-Identifier: MIT
#pragma once
// The second stage: template expansion. A scene's `templates` are object subtrees with
// placeholders; `use:` makes one instance and `repeat:` one per roster row (or per group of rows).
// The result is the plain object list the scene would have if every instance were written out by
// hand.
#include <optional>

#include "engine/scene_file/1_read_yaml.h"
#include "engine/scene_file/options.h"
#include "engine/scene_file/problem.h"

namespace toydeck::scene_file {

// `templates` is the file's `templates:` mapping (or null), `objects` its `objects:` list. Returns
// the expanded object list, or nothing when an error was reported.
std::optional<Node> expand_templates(const Node* templates, const Node& objects,
                                     const LoadOptions& options, Problems& problems);

}  // namespace toydeck::scene_file
