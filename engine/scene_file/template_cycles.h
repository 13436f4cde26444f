#pragma once
// Templates that use themselves, directly or through others, found before anything is expanded,
// so the error points at the use that closes the loop even when no scene object uses them yet.
#include "engine/scene_file/problem.h"
#include "engine/scene_file/yaml_tree.h"

namespace toydeck::scene_file {

// `templates` is the `templates:` mapping. Reports each loop; true when there is none. Uses
// whose template name holds a placeholder are checked while expanding instead.
bool check_template_cycles(const Node& templates, Problems& problems);

}  // namespace toydeck::scene_file
