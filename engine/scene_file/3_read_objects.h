// SPDX-License-Identifier: MIT
#pragma once
// The third stage: reading the expanded object list into a SceneDocument. Each object is read
// straight into its planned form (names, flags, transforms, UI data); its components and button
// actions are kept as written, since only compiling against the type registry (the fourth stage)
// can make sense of them. Every wrong type, unknown key and duplicate sibling name is reported.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene_file/1_read_yaml.h"
#include "engine/scene_file/plan.h"
#include "engine/scene_file/problem.h"
#include "engine/scene_file/values.h"

namespace toydeck::scene_file {

// "Path: Component.Operation(arg)" or "Path: SetActive(true)", taken apart.
struct ActionDecl {
  std::string text;  // as written, for messages
  Position at;
  std::string target;
  bool set_active = false;
  bool value = true;                    // SetActive
  std::string component;                // Call
  std::string operation;                // Call
  std::optional<std::string> argument;  // Call: between the parentheses, quotes removed
};

struct ComponentDecl {
  std::string type;
  Position at;
  const Node* fields = nullptr;  // the component's mapping (settings and references), or null
};

struct ObjectDecl {
  // As it will be built; its actions and components are filled in by compiling.
  PlannedObject planned;
  UiPlaces ui_at;
  std::vector<ActionDecl> on_click;
  std::vector<ComponentDecl> components;
};

struct SceneDocument {
  std::string file;
  std::shared_ptr<const Node> tree;  // owns what ComponentDecl::fields points into
  std::vector<ObjectDecl> objects;   // depth first, parents before children, siblings in order
  // An object could not be read at all (no name, not a mapping, a second of its name): what
  // names it would name nothing, so compiling has nothing more to say.
  bool objects_left_out = false;
};

// `objects` is the expanded `objects:` list; `tree` owns it and is kept by the document.
SceneDocument read_objects(std::shared_ptr<const Node> tree, const Node& objects,
                           Problems& problems);

// The text form of an action: "Object/Path: Component.Operation(arg)" or
// "Object/Path: SetActive(true|false)". A one-entry mapping {Object/Path: Component.Operation}
// means the same, which is what YAML makes of the text when it is written without quotes.
// Reads one action (or, from a mapping, one per entry). Syntax errors are reported to `reader`.
void read_actions(const Node& node, ValueReader& reader, std::vector<ActionDecl>& out);

}  // namespace toydeck::scene_file
