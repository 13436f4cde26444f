// SPDX-License-Identifier: MIT
#pragma once
// One thing a button or an animation event does: call an operation of a component, or set an
// object's own active flag. Resolved when the scene is built, run inside the runtime's guard.
#include <string>

namespace toydeck {

class Component;
class SceneObject;
struct OperationInfo;

struct Action {
  enum class Kind { Call, SetActive };
  Kind kind = Kind::Call;
  SceneObject* target = nullptr;   // SetActive: the object
  Component* component = nullptr;  // Call: the component
  const OperationInfo* operation = nullptr;
  std::string argument;  // Call: the text argument, when the operation takes one
  bool value = true;     // SetActive: the flag
  bool operator==(const Action&) const = default;
};

}  // namespace toydeck
