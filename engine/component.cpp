// SPDX-License-Identifier: MIT
#include "engine/component.h"

#include <string>

#include "engine/component_type.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace toydeck {

// Reaches the scene and runtime through the owning object, and hands delayed calls and sequences
// to the scene. object_ and type_ are null during construction and are followed here without a
// test, so a component's constructor must not call these functions.
Scene& Component::scene() const {
  return object_->scene();
}
Runtime& Component::runtime() const {
  return object_->scene().runtime();
}
std::string_view Component::type_name() const {
  return type_->name;
}

void Component::invoke(std::string_view operation, float seconds) {
  // Looked up now, not when the call falls due, so an unknown name is reported at once and nothing
  // is scheduled.
  const OperationInfo* op = type_->operation(operation);
  if (!op) {
    runtime().report_error("unknown_operation", std::string(type_name()) + "." +
                                                    std::string(operation) +
                                                    " cannot be called: no such operation");
    return;
  }
  scene().schedule(*this, *op, runtime().now() + seconds_to_micros(seconds));
}

void Component::start(Sequence sequence) {
  scene().start_sequence(*this, std::move(sequence));
}

}  // namespace toydeck
