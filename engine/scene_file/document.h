#pragma once
// A scene file as read: every object with its transform and UI data, its components as written
// and its button actions as text, templates already expanded. Nothing here knows the component
// types yet; compiling against the type registry comes next (plan.h).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/scene_file/problem.h"
#include "engine/scene_file/yaml_tree.h"
#include "engine/ui.h"

namespace toydeck::scene_file {

inline constexpr std::size_t no_parent = static_cast<std::size_t>(-1);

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
  std::string name;
  std::string path;
  Position at;
  std::size_t parent = no_parent;  // index into SceneDocument::objects
  bool active = true;
  Vec3 position;
  Vec3 scale{1, 1, 1};
  UiData ui;  // without the actions, which are still text here
  Position image_at;
  std::vector<ActionDecl> on_click;
  std::vector<ComponentDecl> components;
};

struct SceneDocument {
  std::string file;
  std::shared_ptr<const Node> tree;  // owns what ComponentDecl::fields points into
  std::vector<ObjectDecl> objects;   // depth first, parents before children, siblings in order
};

}  // namespace toydeck::scene_file
